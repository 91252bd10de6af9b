// The web build's JavaScript library (linked with --js-library): what SDL2's audio calls from
// its page script and the emscripten runtime does not bring in by itself.
mergeInto(LibraryManager.library, {
  plenwick_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  plenwick_sdl_audio_helpers: function () {},
});
