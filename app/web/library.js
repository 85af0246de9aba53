// JavaScript helpers the C code reaches only from inline JavaScript, so the linker cannot
// see them: SDL's browser audio resumes its context on the first touch or key and calls
// back into wasm through dynCall.
mergeInto(LibraryManager.library, {
  qm_web_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  qm_web_helpers: function () {},
});
