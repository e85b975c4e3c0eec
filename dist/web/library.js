// Page helpers the web build's SDL calls from its own script, which the linker leaves out unless
// something depends on them: autoResumeAudioContext resumes the page's sound at the player's first
// tap or key (browsers allow sound only after one), dynCall runs SDL's audio callback.
mergeInto(LibraryManager.library, {
  stickbox_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  stickbox_page_helpers: function() {}
});
