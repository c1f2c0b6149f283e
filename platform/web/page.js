// The page's side of the web driver: a canvas for each window, the DOM's events kept in a
// queue that the program drains when it polls, the waits that the program's loop yields to
// (the next event, the next animation frame, the message box), and the program's end shown
// on the page. Nothing here calls into the program: it asks.
Module['lumarel'] = (function () {
  var events = [];
  var eventWaiter = null;
  var canvases = {};
  var activeWindow = 0;
  var cursorHidden = false;
  var fullScreenWindow = 0;

  // The keyboard layout that the address names (?layout=de or fr), the US layout otherwise.
  function keyboardLayout() {
    var named = new URLSearchParams(location.search).get('layout');
    return named === 'de' || named === 'fr' ? named : 'us';
  }
  function ratio() { return window.devicePixelRatio || 1; }
  function wake() {
    if (eventWaiter) { var resolve = eventWaiter; eventWaiter = null; resolve(); }
  }
  function push(event) { events.push(event); wake(); }
  function windowOf(target) {
    for (var id in canvases) if (canvases[id] === target) return Number(id);
    return 0;
  }
  function clientPoint(canvas, event) {
    var box = canvas.getBoundingClientRect();
    var scaleX = box.width ? canvas.width / box.width : 1, scaleY = box.height ? canvas.height / box.height : 1;
    return [Math.floor((event.clientX - box.left) * scaleX), Math.floor((event.clientY - box.top) * scaleY)];
  }
  function keyEvent(down) {
    return function (event) {
      var target = activeWindow;
      if (!target || document.activeElement !== canvases[target]) return;
      push({type: 1, window: target, a: down ? 1 : 0, b: event.repeat ? 1 : 0, code: event.code});
      // The program has the keys: no browser shortcut, no scrolling, no typing into the page.
      if (event.code !== 'F5' && event.code !== 'F12') event.preventDefault();
    };
  }
  function pageActive() { return !document.hidden && document.hasFocus(); }
  function focusChanged() {
    var canvas = canvases[activeWindow];
    var active = pageActive() && canvas && document.activeElement === canvas;
    push({type: 6, window: activeWindow, a: active ? 1 : 0});
  }
  function addCanvasListeners(id, canvas) {
    canvas.addEventListener('mousemove', function (event) {
      var point = clientPoint(canvas, event);
      push({type: 2, window: id, a: point[0], b: point[1],
            c: Math.round((event.movementX || 0) * ratio()), d: Math.round((event.movementY || 0) * ratio())});
    });
    canvas.addEventListener('mousedown', function (event) {
      var point = clientPoint(canvas, event);
      canvas.focus();
      if (cursorHidden && document.pointerLockElement !== canvas && canvas.requestPointerLock) canvas.requestPointerLock();
      push({type: 3, window: id, a: event.button, b: 1, c: point[0], d: point[1]});
      event.preventDefault();
    });
    canvas.addEventListener('mouseup', function (event) {
      var point = clientPoint(canvas, event);
      push({type: 3, window: id, a: event.button, b: 0, c: point[0], d: point[1]});
    });
    canvas.addEventListener('wheel', function (event) {
      var point = clientPoint(canvas, event);
      var notches = event.deltaMode === 0 ? event.deltaY / 100 : event.deltaMode === 1 ? event.deltaY / 3 : event.deltaY;
      var steps = Math.max(1, Math.round(Math.abs(notches)));
      push({type: 4, window: id, a: -Math.sign(event.deltaY) * 120 * steps, b: point[0], c: point[1]});
      event.preventDefault();
    }, {passive: false});
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    canvas.addEventListener('focus', focusChanged);
    canvas.addEventListener('blur', focusChanged);
  }

  document.addEventListener('keydown', keyEvent(true));
  document.addEventListener('keyup', keyEvent(false));
  document.addEventListener('visibilitychange', focusChanged);
  window.addEventListener('resize', function () { push({type: 7}); });
  document.addEventListener('fullscreenchange', function () {
    if (document.fullscreenElement) {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
    } else {
      fullScreenWindow = 0;
    }
    push({type: 7});
  });

  var frameWaiters = [];
  var framesShown = 0;
  var firstFrameAt = null;
  function frame() {
    if (framesShown++ === 0) firstFrameAt = performance.now();
    var waiting = frameWaiters;
    frameWaiters = [];
    waiting.forEach(function (resolve) { resolve(); });
  }

  return {
    keyboardLayout: keyboardLayout,
    createCanvas: function (id) {
      var canvas = document.createElement('canvas');
      canvas.id = 'lumarel-window-' + id;
      canvas.tabIndex = 0;
      canvas.className = 'lumarel-window';
      canvas.style.display = 'none';
      document.getElementById('screen').appendChild(canvas);
      canvases[id] = canvas;
      addCanvasListeners(id, canvas);
    },
    destroyCanvas: function (id) {
      var canvas = canvases[id];
      if (!canvas) return;
      delete canvases[id];
      if (activeWindow === id) activeWindow = 0;
      canvas.remove();
    },
    // Client rectangle in the screen's physical pixels; the screen is the page's viewport.
    placeCanvas: function (id, x, y, width, height, shown, fullScreen) {
      var canvas = canvases[id];
      if (!canvas) return;
      var r = ratio();
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      canvas.style.left = (x / r) + 'px';
      canvas.style.top = (y / r) + 'px';
      canvas.style.width = (width / r) + 'px';
      canvas.style.height = (height / r) + 'px';
      canvas.style.display = shown ? 'block' : 'none';
      if (fullScreen && fullScreenWindow !== id && shown) {
        fullScreenWindow = id;
        if (canvas.requestFullscreen) canvas.requestFullscreen().catch(function () { fullScreenWindow = 0; });
      } else if (!fullScreen && fullScreenWindow === id) {
        fullScreenWindow = 0;
        if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      }
    },
    // True when the page can give the window the focus now.
    activate: function (id) {
      var canvas = canvases[id];
      if (!canvas) return false;
      activeWindow = id;
      canvas.focus({preventScroll: true});
      return pageActive() && document.activeElement === canvas;
    },
    setCursorHidden: function (hidden) {
      cursorHidden = hidden;
      for (var id in canvases) canvases[id].style.cursor = hidden ? 'none' : 'default';
      var canvas = canvases[activeWindow];
      if (hidden && canvas && canvas.requestPointerLock && document.pointerLockElement !== canvas) {
        try { var asked = canvas.requestPointerLock(); if (asked && asked.catch) asked.catch(function () {}); } catch (e) {}
      } else if (!hidden && document.pointerLockElement) {
        document.exitPointerLock();
      }
    },
    screenWidth: function () { return Math.round(window.innerWidth * ratio()); },
    screenHeight: function () { return Math.round(window.innerHeight * ratio()); },
    // Frames the program has handed to the page: what a test waits on.
    frames: function () { return framesShown; },
    // When the first frame was shown, in milliseconds since the page's navigation began.
    firstFrameAt: function () { return firstFrameAt; },
    nextEvent: function () { return events.shift() || null; },
    waitEvent: function () {
      if (events.length) return Promise.resolve();
      return new Promise(function (resolve) { eventWaiter = resolve; });
    },
    // After this many animation frames, or at once after a yield for 0; a hidden page has no
    // animation frames, so it is asked again a little later.
    nextFrame: function (count) {
      return new Promise(function (resolve) {
        frameWaiters.push(resolve);
        if (count <= 0) { setTimeout(frame, 0); return; }
        var left = count;
        function tick() { if (--left > 0) requestAnimationFrame(tick); else frame(); }
        if (document.hidden) setTimeout(frame, 100); else requestAnimationFrame(tick);
      });
    },
    messageBox: function (caption, text) {
      var dialog = document.getElementById('message-box');
      dialog.querySelector('h1').textContent = caption;
      dialog.querySelector('pre').textContent = text;
      dialog.setAttribute('data-caption', caption);
      return new Promise(function (resolve) {
        dialog.addEventListener('close', function () { resolve(); }, {once: true});
        dialog.showModal();
        dialog.querySelector('button').focus();
      });
    },
    ended: function (code) {
      document.documentElement.setAttribute('data-exit-code', String(code));
      document.title = document.title.replace(/ \u2014 .*$/, '') + ' \u2014 ended (exit code ' + code + ')';
      var note = document.getElementById('ended');
      note.textContent = 'The program ended with exit code ' + code + '.';
      note.hidden = false;
      for (var id in canvases) canvases[id].style.display = 'none';
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    },
  };
})();
Module['onExit'] = function (code) { Module['lumarel'].ended(code); };
Module['onAbort'] = function () { Module['lumarel'].ended('abort'); };
