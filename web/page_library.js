// The game's own additions to emscripten's JavaScript library.
mergeInto(LibraryManager.library, {
  // SDL2's emscripten audio calls these from its inline JavaScript, which declares no
  // dependencies: this entry pulls them into the page (DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
  popstack_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  popstack_sdl_deps: function () {},

  // SDL's audio asks this to start the browser's audio context at the player's first gesture.
  // A phone counts a tap as one only when the finger lifts (touchend), not when it lands, and
  // a context can be suspended again later (another app takes the sound): every event that
  // may count resumes a context that is not running, for as long as the page is open. (The
  // stock version listened once each to keydown, mousedown and touchstart.)
  $autoResumeAudioContext: function (ctx, elements) {
    if (!elements) elements = [document, document.getElementById('canvas')];
    var resume = function () {
      if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
    };
    ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'].forEach(function (event) {
      elements.forEach(function (element) {
        if (element) element.addEventListener(event, resume, true);
      });
    });
  },

  // An fsync (every store commit) is done at once: the files live in memory and the page
  // copies the data directory to IndexedDB within a second of any write and when it is
  // hidden (web/shell.html). The stock version would write all of IndexedDB on every commit
  // and suspend the whole call stack while it does.
  fd_sync__sig: 'ii',
  fd_sync: function (fd) { return 0; },

  // Hands the page back to the browser until what is drawn so far is on screen: the frame
  // after the next animation frame, or 100 ms at most (a hidden page shows no frames). The
  // game waits here resumably (Asyncify), so only main and RunGame may be under it.
  popstack_after_next_paint__deps: ['$Asyncify'],
  popstack_after_next_paint__sig: 'v',
  popstack_after_next_paint: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var woken = false;
      var wake = function () {
        if (!woken) { woken = true; wakeUp(); }
      };
      requestAnimationFrame(function () { setTimeout(wake, 0); });
      setTimeout(wake, 100);
    });
  },
});
