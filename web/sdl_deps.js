// SDL2's emscripten audio calls these from its inline JavaScript, which declares no
// dependencies: this entry pulls them into the page (DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
mergeInto(LibraryManager.library, {
  popstack_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  popstack_sdl_deps: function () {},
});
