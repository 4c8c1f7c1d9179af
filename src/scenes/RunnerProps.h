#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/Rendering.h"

class GameObject;
namespace PanCake {
class Plate;
class FinalPatch;
}  // namespace PanCake

// The runner's world, authored from the engine's meshes: the track's patch templates, the
// end patch with the finish line and the character, the pancakes the plate stacks and the
// plate itself. The track runs along +z; it is 6.2 wide with candy rails on both sides.
namespace RunnerProps {

inline constexpr int kPatchTemplates = 4;
inline constexpr int kLooks = 3;  // rich looks, poor looks and stackable pancakes
inline constexpr float kTrackHalfWidth = 3.1f;

// A mesh on its own child object.
MeshRenderer* MeshPart(GameObject* parent, const std::string& name, MeshKind kind, glm::vec3 pos,
                       glm::vec3 scale, Color color, glm::vec3 eulerDegrees = {0, 0, 0});

// Patch template `layout` (0..3): two lanes, a zigzag, three rows, a slalom. Each has its
// floor, rails, two roadside pieces and its pancake spots.
Prefab PatchTemplate(int layout);
// The finish: the line under an arch, a podium with the character and the win bursts.
Prefab EndPatch();
// The floor behind the start line, down past the bottom of the screen, so the track does not
// start in mid-air under the plate.
GameObject* BuildLeadIn();
// A stackable pancake with the filling of rich look `look`.
Prefab StackPancake(int look, PanCake::Plate* plate);

// The plate the player carries: "Plate" with its body, collider and contact handler, and
// "Stack" under it, the parent of the stacked pancakes. Returns the Plate object.
GameObject* MakePlate(GameObject* player);

}  // namespace RunnerProps
