// The page around the game (src/app/web_page.cpp is the game's side):
// - the first touch asks for fullscreen, in landscape where the browser
//   lets a page turn the screen (sound starts on that touch by itself);
// - the browser's back (a phone's back key) comes to the game as its back
//   key: a history entry of our own is added on a tap (a browser counts an
//   entry only when the player has touched the page), and going back from it
//   stays on the page and tells the game. When the game, in its main menu,
//   would quit, the page goes back once more, to wherever the player came
//   from;
// - messages on the page itself: why the game cannot start, and notices the
//   player must read (the save cannot be read in this browser).
(function () {
  var kEntry = 'ridgeline-game';
  var page = {
    onBack: null,  // set by the game
  };
  Module['ridgelinePage'] = page;

  function box() { return document.getElementById('status'); }

  // Replaces the loading text; the canvas is hidden so that the message reads.
  page.fail = function (text) {
    var b = box();
    if (!b) return;
    b.textContent = text.replace(/^ridgeline: /gm, '').trim();
    b.className = 'message';
    b.hidden = false;
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.visibility = 'hidden';
  };

  // Instead of the loading text while the game waits to start, and back.
  var loadingText = null;
  page.wait = function (text) {
    var b = box();
    if (!b) return;
    if (loadingText === null) loadingText = b.textContent;
    b.textContent = text;
    b.className = 'message';
  };
  page.waitOver = function () {
    var b = box();
    if (!b || loadingText === null) return;
    b.textContent = loadingText;
    b.className = '';
  };

  // A message over the game that goes by itself.
  page.notice = function (text) {
    var n = document.createElement('div');
    n.className = 'notice';
    n.textContent = text;
    document.body.appendChild(n);
    setTimeout(function () { n.remove(); }, 10000);
  };

  function ours(state) { return !!state && state.ridgeline === kEntry; }
  function arm() {
    if (!ours(history.state)) history.pushState({ ridgeline: kEntry }, '');
  }
  window.addEventListener('popstate', function (e) {
    if (!ours(e.state) && page.onBack) page.onBack();
  });
  page.leave = function () { history.back(); };

  var askedFullscreen = false;
  function enterFullscreen() {
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {
      // Refused (a desktop browser, an installed app already full screen): play as it is.
    });
  }
  window.addEventListener('pointerdown', function (e) {
    arm();
    if (e.pointerType === 'touch' && !askedFullscreen) {
      askedFullscreen = true;
      enterFullscreen();
    }
  }, true);
})();
