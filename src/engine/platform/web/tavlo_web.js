// The browser half of the web backend (an emscripten --js-library). It stays small: it
// moves pixels, pointer events, samples and texts across, and every decision is made on
// the C++ side. State lives on Module.tavlo, made by tavlo_web_init.
mergeInto(LibraryManager.library, {
  $TAVLO_UTIL: {
    readUtf8: function (ptr, len) {
      return new TextDecoder().decode(HEAPU8.subarray(ptr, ptr + len));
    },
    readCString: function (ptr) {
      if (!ptr) return '';
      var end = ptr;
      while (HEAPU8[end]) end++;
      return TAVLO_UTIL.readUtf8(ptr, end - ptr);
    },
    // Copies a JS text into a new C buffer (the caller frees it) and writes its byte length.
    writeUtf8: function (text, outLenPtr) {
      var bytes = new TextEncoder().encode(text);
      var ptr = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, ptr);
      HEAPU8[ptr + bytes.length] = 0;
      HEAP32[outLenPtr >> 2] = bytes.length;
      return ptr;
    },
    fontOf: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", sans-serif';
    },
  },

  tavlo_web_init__deps: ['$TAVLO_UTIL', 'malloc', 'free'],
  tavlo_web_init: function (ctx, pixelBudget) {
    var canvas = document.getElementById('tavlo-canvas');
    var stage = document.getElementById('tavlo-stage');
    if (!canvas || !stage) throw new Error('the page has no #tavlo-stage with a #tavlo-canvas');
    var params = new URLSearchParams(location.search);
    var t = (Module.tavlo = {
      ctx: ctx,
      canvas: canvas,
      stage: stage,
      pixelBudget: pixelBudget,
      layoutDirty: true,
      width: 1,
      height: 1,
      present: params.get('present') === 'gl' ? 'gl' : '2d',
      gl: null,
      c2d: null,
      down: new Map(),  // pointer id -> last position, for every press in progress
      multiTouch: false,
      audio: null,
      textCanvas: null,
    });
    window.__tavloFrameMs = [];

    window.addEventListener('resize', function () { t.layoutDirty = true; });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', function () { t.layoutDirty = true; });

    // One pointer at a time unless the game asks for more: a second finger is ignored
    // rather than turned into a jump of the first. With more, every finger that went down
    // on the canvas is followed on its own until it lifts or is cancelled.
    function pos(e) {
      var r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * (t.width / r.width), (e.clientY - r.top) * (t.height / r.height)];
    }
    function send(type, e) {
      var p = pos(e), id = e.pointerId | 0;
      if (type === 2 || type === 3) t.down.delete(id); else t.down.set(id, p);
      _tavlo_web_pointer(t.ctx, type, p[0], p[1], id);
    }
    // A press that will never see its release (the page was hidden mid-drag, the capture
    // was taken away) ends as a cancel, so the game never keeps a piece in hand.
    function cancel(id) {
      var p = t.down.get(id);
      if (!p) return;
      t.down.delete(id);
      _tavlo_web_pointer(t.ctx, 3, p[0], p[1], id);
    }
    function cancelAll() { Array.from(t.down.keys()).forEach(cancel); }
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      startAudio(t);
      t.keepEntry();
      if (!t.multiTouch && t.down.size > 0) return;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
      send(0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (t.down.has(e.pointerId | 0)) send(1, e);
    });
    function end(type) {
      return function (e) { if (t.down.has(e.pointerId | 0)) send(type, e); };
    }
    canvas.addEventListener('pointerup', end(2));
    canvas.addEventListener('pointercancel', end(3));
    canvas.addEventListener('lostpointercapture', function (e) { cancel(e.pointerId | 0); });
    // No page scroll, zoom, text selection or long-press menu over the game.
    var stop = function (e) { e.preventDefault(); };
    canvas.addEventListener('contextmenu', stop);
    canvas.addEventListener('touchstart', stop, { passive: false });
    canvas.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('dblclick', stop);

    function visibility(hidden) {
      if (hidden) cancelAll();
      if (t.audio) {
        if (hidden) t.audio.ctx.suspend(); else t.audio.ctx.resume();
      }
      _tavlo_web_visibility(t.ctx, hidden ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () { visibility(document.visibilityState === 'hidden'); });

    // The browser's back gesture is the game's back key: the page keeps one history entry
    // of its own; leaving it presses the key. Browsers skip entries a page adds without a
    // user's gesture, so the entry is (re)made on the next touch. Once the game quits the
    // gesture leaves the page.
    t.ownEntry = false;
    t.keepEntry = function () {
      if (t.ownEntry || t.leaving) return;
      try {
        history.pushState({ tavlo: true }, '');
        t.ownEntry = true;
      } catch (e) { /* a sandboxed frame: no back key */ }
    };
    window.addEventListener('popstate', function () {
      if (!t.ownEntry || t.leaving) return;
      t.ownEntry = false;
      _tavlo_web_back(t.ctx);
    });
    window.addEventListener('pagehide', function () { visibility(true); });
    window.addEventListener('pageshow', function () { visibility(document.visibilityState === 'hidden'); });

    function startAudio(state) {
      if (state.audio || !state.audioRate) return;
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      var ac;
      try {
        ac = new AC({ latencyHint: 'interactive', sampleRate: state.audioRate });
      } catch (e) {
        ac = new AC({ latencyHint: 'interactive' });  // a browser that cannot resample
      }
      // ScriptProcessor pulls samples on the main thread, where the mixer lives; the
      // buffer is large enough to ride over a slow frame.
      var node = ac.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = function (ev) {
        var out = ev.outputBuffer;
        var n = out.length;
        var l = out.getChannelData(0), r = out.getChannelData(1);
        var p = _tavlo_web_audio_fill(state.ctx, n);
        if (!p) { l.fill(0); r.fill(0); return; }
        var f = HEAPF32.subarray(p >> 2, (p >> 2) + n * 2);
        var peak = 0;
        for (var i = 0; i < n; i++) {
          l[i] = f[2 * i];
          r[i] = f[2 * i + 1];
          peak = Math.max(peak, Math.abs(l[i]), Math.abs(r[i]));
        }
        state.audio.peak = Math.max(state.audio.peak, peak);  // the loudest sample so far, for tests
      };
      node.connect(ac.destination);
      state.audio = { ctx: ac, node: node, peak: 0 };
      ac.resume();
    }
  },

  tavlo_web_want_audio: function (sampleRate) { Module.tavlo.audioRate = sampleRate; },
  tavlo_web_audio_running: function () {
    var a = Module.tavlo.audio;
    return a && a.ctx.state === 'running' ? 1 : 0;
  },
  tavlo_web_set_multitouch: function (on) { Module.tavlo.multiTouch = !!on; },
  tavlo_web_page_hidden: function () { return document.visibilityState === 'hidden' ? 1 : 0; },
  tavlo_web_now: function () { return performance.now(); },
  tavlo_web_query_has__deps: ['$TAVLO_UTIL'],
  tavlo_web_query_has: function (namePtr) {
    return new URLSearchParams(location.search).has(TAVLO_UTIL.readCString(namePtr)) ? 1 : 0;
  },

  tavlo_web_leave: function () {
    var t = Module.tavlo;
    if (t.leaving) return;
    t.leaving = true;
    try { history.go(t.ownEntry ? -2 : -1); } catch (e) { /* nowhere to go back to */ }
  },

  tavlo_web_query_value__deps: ['$TAVLO_UTIL'],
  tavlo_web_query_value: function (namePtr, outLen) {
    var v = new URLSearchParams(location.search).get(TAVLO_UTIL.readCString(namePtr));
    return TAVLO_UTIL.writeUtf8(v === null ? '' : v, outLen);
  },

  // The game area is the safe area of the screen; wider than a portrait 9:16 it becomes
  // a centred portrait column. The backing store follows devicePixelRatio up to a pixel
  // budget, past which the browser scales the canvas up.
  tavlo_web_frame_size: function (outW, outH) {
    var t = Module.tavlo;
    if (t.layoutDirty) {
      t.layoutDirty = false;
      var r = t.stage.getBoundingClientRect();
      var w = Math.max(1, r.width), h = Math.max(1, r.height);
      if (w > h * 9 / 16) w = h * 9 / 16;
      t.canvas.style.width = w + 'px';
      t.canvas.style.height = h + 'px';
      var dpr = window.devicePixelRatio || 1;
      var scale = Math.min(dpr, Math.sqrt(t.pixelBudget / (w * h)));
      var bw = Math.max(1, Math.round(w * scale)), bh = Math.max(1, Math.round(h * scale));
      if (bw !== t.width || bh !== t.height || !t.c2d && !t.gl) {
        t.width = bw;
        t.height = bh;
        t.canvas.width = bw;
        t.canvas.height = bh;
        t.texSize = null;
        t.shown = false;
      }
    }
    HEAP32[outW >> 2] = t.width;
    HEAP32[outH >> 2] = t.height;
  },

  // Puts the frame on the canvas, and records how long that took on the CPU in
  // window.__tavloPresentMs (part of each __tavloFrameMs entry), so a measurement can tell
  // drawing from showing.
  tavlo_web_present: function (ptr, w, h, y0, y1) {
    var t = Module.tavlo;
    if (w !== t.width || h !== t.height) {  // a resize is under way; the next frame fits
      t.shown = false;
      return;
    }
    var started = performance.now();
    // Only the changed rows are copied while the canvas holds the frame before (it is
    // blank after a resize, and a new context has nothing).
    if (!t.shown) {
      y0 = 0;
      y1 = h;
    }
    if (y1 > y0) present(t, ptr, w, h, y0, y1);
    t.shown = true;
    var a = (window.__tavloPresentMs = window.__tavloPresentMs || []);
    a.push(performance.now() - started);
    if (a.length > 4000) a.splice(0, 1000);

    function present(t, ptr, w, h, y0, y1) {
    if (t.present === '2d') {
      if (!t.c2d) t.c2d = t.canvas.getContext('2d', { alpha: false });
      t.c2d.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h), 0, 0, 0, y0, w, y1 - y0);
      return;
    }
    var pixels = HEAPU8.subarray(ptr, ptr + w * h * 4);
    var gl = t.gl;
    if (!gl) {
      gl = t.gl = t.canvas.getContext('webgl', { alpha: false, antialias: false, depth: false, premultipliedAlpha: true });
      function shader(type, src) {
        var s = gl.createShader(type);
        gl.shaderSource(s, src);
        gl.compileShader(s);
        return s;
      }
      var prog = gl.createProgram();
      gl.attachShader(prog, shader(gl.VERTEX_SHADER,
        'attribute vec2 p; varying vec2 uv; void main(){ uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }'));
      gl.attachShader(prog, shader(gl.FRAGMENT_SHADER,
        'precision mediump float; varying vec2 uv; uniform sampler2D tex; void main(){ gl_FragColor = texture2D(tex, uv); }'));
      gl.linkProgram(prog);
      gl.useProgram(prog);
      var buf = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buf);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      var loc = gl.getAttribLocation(prog, 'p');
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, 2, gl.FLOAT, false, 0, 0);
      gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    }
    if (t.texSize !== w + 'x' + h) {
      t.texSize = w + 'x' + h;
      gl.viewport(0, 0, w, h);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    } else {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y0, w, y1 - y0, gl.RGBA, gl.UNSIGNED_BYTE,
        HEAPU8.subarray(ptr + y0 * w * 4, ptr + y1 * w * 4));
    }
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
  },

  // window.__tavloStepMs holds the scene's step of each frame (part of its __tavloFrameMs
  // entry), so a measurement can tell the game's logic from drawing.
  tavlo_web_publish_frame_ms: function (ms, stepMs) {
    var a = window.__tavloFrameMs;
    if (window.__tavloFirstFrameAt === undefined) window.__tavloFirstFrameAt = performance.now();
    a.push(ms);
    if (a.length > 4000) a.splice(0, 1000);  // about a minute at 60 Hz, newest last
    var s = (window.__tavloStepMs = window.__tavloStepMs || []);
    s.push(stepMs);
    if (s.length > 4000) s.splice(0, 1000);
  },

  tavlo_web_language__deps: ['$TAVLO_UTIL'],
  tavlo_web_language: function (outLen) {
    return TAVLO_UTIL.writeUtf8(navigator.language || 'en-US', outLen);
  },

  // Vibration and the screen wake lock are hints: a browser without them, or one that
  // refuses them (no user gesture yet, a page not shown), plays on without.
  tavlo_web_vibrate: function (ms) {
    try {
      if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
    } catch (e) { /* not allowed here */ }
  },
  tavlo_web_keep_screen_on: function (on) {
    var t = Module.tavlo;
    t.wantWakeLock = !!on;
    var take = function () {
      if (!t.wantWakeLock || t.wakeLock || t.wakeLockAsked || !navigator.wakeLock) return;
      t.wakeLockAsked = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        t.wakeLockAsked = false;
        if (!t.wantWakeLock) { lock.release().catch(function () {}); return; }
        t.wakeLock = lock;
        lock.addEventListener('release', function () { if (t.wakeLock === lock) t.wakeLock = null; });
      }).catch(function () { t.wakeLockAsked = false; });
    };
    if (!t.wakeLockListening) {
      // A hidden page holds no lock (browsers let go of it themselves); it is taken again
      // on return if play still wants it.
      t.wakeLockListening = true;
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') {
          take();
        } else if (t.wakeLock) {
          var held = t.wakeLock;
          t.wakeLock = null;
          held.release().catch(function () {});
        }
      });
    }
    if (on) {
      take();
    } else if (t.wakeLock) {
      var lock = t.wakeLock;
      t.wakeLock = null;
      lock.release().catch(function () {});
    }
  },

  tavlo_web_open_url__deps: ['$TAVLO_UTIL'],
  tavlo_web_open_url: function (ptr, len) {
    window.open(TAVLO_UTIL.readUtf8(ptr, len), '_blank', 'noopener,noreferrer');
  },

  // localStorage. Each call answers an error text (a C buffer) or 0; a storage the user
  // switched off throws on access, a full one throws on setItem.
  tavlo_web_storage_get__deps: ['$TAVLO_UTIL'],
  tavlo_web_storage_get: function (keyPtr, keyLen, outLen) {
    try {
      var v = window.localStorage.getItem(TAVLO_UTIL.readUtf8(keyPtr, keyLen));
      if (v === null) return 0;
      return TAVLO_UTIL.writeUtf8(v, outLen);
    } catch (e) {
      return 0;
    }
  },
  tavlo_web_storage_set__deps: ['$TAVLO_UTIL'],
  tavlo_web_storage_set: function (keyPtr, keyLen, valPtr, valLen, outLen) {
    try {
      window.localStorage.setItem(TAVLO_UTIL.readUtf8(keyPtr, keyLen), TAVLO_UTIL.readUtf8(valPtr, valLen));
      return 0;
    } catch (e) {
      var why = e && e.name === 'QuotaExceededError' ? 'the browser storage is full' : 'the browser refused to store data (' + e + ')';
      return TAVLO_UTIL.writeUtf8(why, outLen);
    }
  },
  tavlo_web_storage_remove__deps: ['$TAVLO_UTIL'],
  tavlo_web_storage_remove: function (keyPtr, keyLen, outLen) {
    try {
      window.localStorage.removeItem(TAVLO_UTIL.readUtf8(keyPtr, keyLen));
      return 0;
    } catch (e) {
      return TAVLO_UTIL.writeUtf8('the browser refused to change its storage (' + e + ')', outLen);
    }
  },
  tavlo_web_storage_keys__deps: ['$TAVLO_UTIL'],
  tavlo_web_storage_keys: function (outLen) {
    // Keys joined by NUL, which a key typed by a person cannot hold.
    var keys = [];
    try {
      for (var i = 0; i < localStorage.length; i++) keys.push(localStorage.key(i));
    } catch (e) { /* no storage: no keys */ }
    return TAVLO_UTIL.writeUtf8(keys.join('\0'), outLen);
  },

  // Text: the browser shapes and rasterizes every script; the C++ side breaks the lines
  // and asks for widths, metrics and the coverage of each line.
  $TAVLO_TEXT__deps: ['$TAVLO_UTIL'],
  $TAVLO_TEXT: {
    context: function (size, bold, rtl, langPtr) {
      var t = Module.tavlo;
      if (!t.textCanvas) {
        t.textCanvas = document.createElement('canvas');
        t.textCtx = t.textCanvas.getContext('2d', { willReadFrequently: true });
      }
      var c = t.textCtx;
      c.font = TAVLO_UTIL.fontOf(size, bold);
      c.direction = rtl ? 'rtl' : 'ltr';
      c.textAlign = 'left';
      c.textBaseline = 'alphabetic';
      // The language picks regional letter forms (Han characters) where the browser can.
      if ('lang' in c) c.lang = TAVLO_UTIL.readCString(langPtr) || 'inherit';
      return c;
    },
  },
  tavlo_text_metrics__deps: ['$TAVLO_TEXT'],
  tavlo_text_metrics: function (size, bold, langPtr, outAscent, outDescent) {
    var m = TAVLO_TEXT.context(size, bold, 0, langPtr).measureText('Hg');
    HEAPF32[outAscent >> 2] = m.fontBoundingBoxAscent || size * 0.8;
    HEAPF32[outDescent >> 2] = m.fontBoundingBoxDescent || size * 0.2;
  },
  tavlo_text_measure__deps: ['$TAVLO_TEXT', '$TAVLO_UTIL'],
  tavlo_text_measure: function (ptr, len, size, bold, rtl, langPtr) {
    return TAVLO_TEXT.context(size, bold, rtl, langPtr).measureText(TAVLO_UTIL.readUtf8(ptr, len)).width;
  },
  tavlo_text_rasterize__deps: ['$TAVLO_TEXT', '$TAVLO_UTIL'],
  tavlo_text_rasterize: function (ptr, len, size, bold, rtl, langPtr, out, w, h, x, baseline) {
    var t = Module.tavlo;
    var c = TAVLO_TEXT.context(size, bold, rtl, langPtr);
    var cv = t.textCanvas;
    if (cv.width < w || cv.height < h) {
      cv.width = Math.max(cv.width, w);
      cv.height = Math.max(cv.height, h);
      c = TAVLO_TEXT.context(size, bold, rtl, langPtr);  // resizing resets the context
    }
    c.clearRect(0, 0, w, h);
    c.fillStyle = '#fff';
    // In a right-to-left context the x given is still the left edge with textAlign left.
    c.fillText(TAVLO_UTIL.readUtf8(ptr, len), x, baseline);
    var data = c.getImageData(0, 0, w, h).data;
    for (var p = 0, n = w * h; p < n; p++) HEAPU8[out + p] = data[4 * p + 3];
  },

  tavlo_web_console__deps: ['$TAVLO_UTIL'],
  tavlo_web_console: function (level, ptr, len) {
    var text = TAVLO_UTIL.readUtf8(ptr, len);
    if (level === 2) console.error(text); else if (level === 1) console.warn(text); else console.info(text);
  },

  // The test hook: every log line, readable by the browser tests. Linked only into the
  // test build of the page.
  tavlo_web_test_line__deps: ['$TAVLO_UTIL'],
  tavlo_web_test_line: function (level, ptr, len) {
    var hook = (window.__tavloTest = window.__tavloTest || { lines: [] });
    hook.lines.push({ level: ['info', 'warning', 'error'][level], text: TAVLO_UTIL.readUtf8(ptr, len) });
  },
});
