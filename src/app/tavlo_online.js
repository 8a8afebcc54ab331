// The game's side of the page's online line (web/online.js): what C calls to start a room,
// send orders and read what arrived. Without that file, or on a page the game server did
// not serve, nothing is available and nothing is sent.
mergeInto(LibraryManager.library, {
  tavlo_online_available: function () {
    return window.tavloOnline && window.tavloOnline.available() ? 1 : 0;
  },
  tavlo_online_present: function () {
    return window.tavloOnline ? 1 : 0;
  },
  tavlo_online_start__deps: ['$TAVLO_UTIL'],
  tavlo_online_start: function (modePtr, codePtr) {
    if (!window.tavloOnline) return;
    var mode = TAVLO_UTIL.readCString(modePtr);
    if (mode === 'join') window.tavloOnline.join(TAVLO_UTIL.readCString(codePtr));
    else window.tavloOnline.host(mode);
  },
  tavlo_online_send__deps: ['$TAVLO_UTIL'],
  tavlo_online_send: function (seq, textPtr, len) {
    if (window.tavloOnline) window.tavloOnline.send(seq, TAVLO_UTIL.readUtf8(textPtr, len));
  },
  tavlo_online_poll__deps: ['$TAVLO_UTIL'],
  tavlo_online_poll: function (outLen) {
    var line = window.tavloOnline ? window.tavloOnline.poll() : null;
    if (line === null) return 0;
    return TAVLO_UTIL.writeUtf8(line, outLen);
  },
  tavlo_online_leave: function () {
    if (window.tavloOnline) window.tavloOnline.leave();
  },
});
