// The page's line to the game server, for online matches. Only a page served by the game
// server has one (its online.json says rooms: true; the site's own file says false, and
// a cached copy from a visit offline says false too); a page from anywhere else plays offline and
// the online screens say they need a connection. The game reads what arrives as lines of
// text, one an event, through poll(); this file holds the client library's room, the
// clock exchange, and nothing of the game's rules.
(function () {
  'use strict';
  var queue = [];
  var room = null;
  var over = false; // the room said the match is over
  var leaving = false; // this page left the room
  var state = { probed: false, available: false, seat: null, code: null, error: null };

  function push(line) { queue.push(line); }

  function loadClient() {
    if (window.Colyseus) return Promise.resolve(window.Colyseus);
    return new Promise(function (ok, fail) {
      var s = document.createElement('script');
      s.src = 'colyseus.js';
      s.onload = function () { ok(window.Colyseus); };
      s.onerror = function () { fail(new Error('the online client did not load')); };
      document.head.appendChild(s);
    });
  }

  function probe() {
    return fetch('online.json', { cache: 'no-store' }).then(function (r) {
      return r.ok ? r.json() : { rooms: false };
    }).catch(function () { return { rooms: false }; }).then(function (info) {
      state.probed = true;
      state.available = info && info.rooms === true;
      return state.available;
    });
  }

  function ordersText(orders) {
    return orders.map(function (o) { return o.id + ' ' + o.x + ' ' + o.y; }).join(';');
  }

  function attach(r) {
    room = r;
    r.onMessage('seat', function (m) {
      state.seat = m.side;
      state.code = m.code;
      var link = m.code ? location.origin + location.pathname + '?join=' + m.code : '-';
      push('seat ' + m.side + ' ' + (m.code || '-') + ' ' + link);
    });
    r.onMessage('start', function (m) { push('start ' + m.level + ' ' + m.seed); });
    r.onMessage('order', function (m) {
      push('order ' + (m.side === 'white' ? 1 : 0) + ' ' + m.seq + ' ' + m.f + ' ' + m.t + ' ' + ordersText(m.orders));
    });
    r.onMessage('refused', function (m) { push('refused ' + (m.seq === null ? -1 : m.seq) + ' ' + m.why); });
    r.onMessage('paused', function () { push('paused'); });
    r.onMessage('resumed', function () { push('resumed'); });
    r.onMessage('history', function () {});
    r.onMessage('pong', function () {});
    r.onMessage('end', function (m) { over = true; push('end ' + (m.winner || '-') + ' ' + m.reason); });
    r.onLeave(function (code) {
      if (!over && !leaving && code > 1001) push('error the connection to the server was lost');
    });
    // Leaving the page is leaving the match.
    window.addEventListener('pagehide', function () { if (room) room.leave(true); });
    window.addEventListener('beforeunload', function () { if (room) room.leave(true); });
  }

  var probed = probe();

  function connect(how) {
    return probed.then(function (available) {
      if (!available) throw new Error('this page was not served by a game server');
      return loadClient();
    }).then(function (Colyseus) {
      var client = new Colyseus.Client(location.origin.replace(/^http/, 'ws'));
      return how(client);
    }).then(attach).catch(function (e) {
      state.error = String(e && e.message || e);
      push('error ' + state.error);
    });
  }

  window.tavloOnline = {
    probe: probe,
    available: function () { return state.available; },
    // 'friend': a private room with a code to give; 'quick': any open room, or a new one.
    host: function (mode) {
      return connect(function (c) {
        return mode === 'friend' ? c.create('match', { mode: 'friend' }) : c.joinOrCreate('match', { mode: 'quick' });
      });
    },
    join: function (code) { return connect(function (c) { return c.joinById(code); }); },
    send: function (seq, text) {
      if (!room) return;
      var orders = text.split(';').map(function (one) {
        var f = one.split(' ');
        return { id: f[0], x: Number(f[1]), y: Number(f[2]) };
      });
      room.send('order', { seq: seq, orders: orders });
    },
    poll: function () { return queue.length ? queue.shift() : null; },
    code: function () { return state.code; },
    leave: function () {
      leaving = true;
      if (room) room.leave(true);
      room = null;
    },
  };
})();
