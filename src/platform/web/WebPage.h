#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

// The browser build's side of the page it runs in (web/shell.html): the frame the browser
// drives, the saves in IndexedDB, the page's state for tests, the viewport, new tabs.
namespace WebPage {

// The data directory as the page mounted it: IndexedDB when the browser keeps it, else memory
// (a private window, storage refused); the page then says once that progress is not kept.
std::string DataDir();
// False when the saves live only in memory.
bool SavesPersistent();
// Writes the data directory to IndexedDB now (the page also does so within a second of any
// write, and when it is hidden or closed).
void SyncSaves();

// From now on the browser calls `frame` with the seconds since the last one, once per
// display frame; the caller returns to the browser and never shuts the game down.
void RunFrames(std::function<void(float dt)> frame);

// Hands the page to the browser until what is drawn so far is on screen (at most 100 ms);
// the game resumes where it waited. Only RunGame calls it (the wait is resumable there).
void AfterNextPaint();

// document.body.dataset.scene and dataset.script.
void SetScene(const std::string& name);
void SetScriptState(const std::string& state);

// The page's viewport in CSS pixels (the window is that big; the drawing buffer is scaled by
// the device's pixel ratio).
glm::ivec2 ViewportSize();
// Follows the viewport: the window takes the new size on every resize.
void FollowViewport(std::function<void(glm::ivec2)> resized);

// The browser's `prefers-reduced-motion: reduce`, read afresh each time (it follows the
// system's setting while the page is open).
bool PrefersReducedMotion();

// Opens an http or https page in a new tab.
bool OpenInNewTab(const std::string& url);

}  // namespace WebPage
