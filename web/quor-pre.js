// Runs before the program: the command line, the data folder on the browser's storage, the log
// the page keeps, and the page's own frame measurements.
(function () {
  'use strict';

  var TEXTS = {
    en: {
      storage: "Your progress can't be kept in this browser (private browsing or storage full). You can still play.",
      loading: 'Loading…',
      failed: 'The game could not start in this browser.'
    },
    eses: {
      storage: 'Este navegador no puede guardar tu progreso (navegación privada o almacenamiento lleno). Puedes seguir jugando.',
      loading: 'Cargando…',
      failed: 'El juego no pudo iniciarse en este navegador.'
    },
    ptbr: {
      storage: 'Este navegador não pode guardar seu progresso (navegação privada ou armazenamento cheio). Você ainda pode jogar.',
      loading: 'Carregando…',
      failed: 'O jogo não pôde ser iniciado neste navegador.'
    },
    frfr: {
      storage: 'Ce navigateur ne peut pas conserver votre progression (navigation privée ou stockage plein). Vous pouvez quand même jouer.',
      loading: 'Chargement…',
      failed: "Le jeu n'a pas pu démarrer dans ce navigateur."
    },
    zhcn: {
      storage: '此浏览器无法保存你的进度（无痕浏览或存储空间已满）。你仍然可以继续游戏。',
      loading: '加载中…',
      failed: '游戏无法在此浏览器中启动。'
    },
    zhtw: {
      storage: '此瀏覽器無法保存你的進度（無痕瀏覽或儲存空間已滿）。你仍然可以繼續遊戲。',
      loading: '載入中…',
      failed: '遊戲無法在此瀏覽器中啟動。'
    },
    ko: {
      storage: '이 브라우저에서는 진행 상황을 저장할 수 없습니다(시크릿 모드 또는 저장 공간 부족). 게임은 계속할 수 있습니다.',
      loading: '불러오는 중…',
      failed: '이 브라우저에서는 게임을 시작할 수 없습니다.'
    }
  };

  function languageKey(tag) {
    tag = (tag || 'en').toLowerCase();
    if (tag.indexOf('zh') === 0)
      return /hant|tw|hk|mo/.test(tag) ? 'zhtw' : 'zhcn';
    if (tag.indexOf('es') === 0) return 'eses';
    if (tag.indexOf('pt') === 0) return 'ptbr';
    if (tag.indexOf('fr') === 0) return 'frfr';
    if (tag.indexOf('ko') === 0) return 'ko';
    return 'en';
  }
  var texts = TEXTS[languageKey(typeof navigator !== 'undefined' && navigator.language)];

  function show(id, text) {
    var element = document.getElementById(id);
    if (!element) return;
    if (text !== undefined) element.textContent = text;
    element.hidden = false;
  }
  function hide(id) {
    var element = document.getElementById(id);
    if (element) element.hidden = true;
  }

  var DATA = '/data';
  Module.arguments = ['--data-dir', DATA, '--assets', '/assets', '--log-level', 'info'];
  // Only the choices a player may make from the address; nothing that names a file.
  var query = new URLSearchParams(location.search);
  if (query.get('mode') === 'endless') Module.arguments.push('--mode', 'endless');
  if (query.get('autoplay') === '1') Module.arguments.push('--autoplay');

  // The program's log, for the page's tests and for anyone looking at the console.
  var log = window.quorLog = [];
  function keep(line) {
    log.push(line);
    if (log.length > 20000) log.splice(0, 10000);
    console.log(line);
  }
  Module.print = keep;
  Module.printErr = keep;

  // The data folder lives in IndexedDB. The program starts only after the folder has been read
  // back; when the browser refuses its storage the folder stays in memory, the page says that
  // progress will not be kept, and the game plays all the same.
  var storage = window.quorStorage = { usable: false, syncing: false, again: false, syncs: 0, problem: null };
  function storageProblem(error) {
    storage.problem = String(error && (error.message || error.name) || error);
    keep('[BrowserStorage] ' + storage.problem);
    show('storage-note', texts.storage);
  }
  Module.quorPersist = function () {
    if (!storage.usable) return;
    if (storage.syncing) { storage.again = true; return; }
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) storageProblem(error);
      else storage.syncs++;
      if (storage.again) {
        storage.again = false;
        Module.quorPersist();
      }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('quor-storage');
    FS.syncfs(true, function (error) {
      if (error) storageProblem(error);
      else storage.usable = true;
      removeRunDependency('quor-storage');
    });
  });
  // A tab that goes to the background may never come back: whatever is written is handed over.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.quorPersist();
  });

  // The page's own measurements: when the first frame was drawn, and how long each frame's work
  // took (the program's frame, inside the browser's animation frame).
  var stats = window.quorStats = { firstFrameMs: null, frames: 0, work: [], intervals: [] };
  var frameStart = 0, lastStart = 0;
  Module.preMainLoop = function () {
    frameStart = performance.now();
    if (lastStart) {
      stats.intervals.push(frameStart - lastStart);
      if (stats.intervals.length > 3600) stats.intervals.shift();
    }
    lastStart = frameStart;
  };
  Module.postMainLoop = function () {
    var end = performance.now();
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = end;
      hide('status');
    }
    stats.frames++;
    stats.work.push(end - frameStart);
    if (stats.work.length > 3600) stats.work.shift();
  };
  stats.summary = function () {
    function describe(values) {
      var sorted = values.slice().sort(function (a, b) { return a - b; });
      var mean = sorted.reduce(function (a, b) { return a + b; }, 0) / Math.max(1, sorted.length);
      var at = function (q) { return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0; };
      return { count: sorted.length, mean: mean, p50: at(0.5), p95: at(0.95), max: sorted.length ? sorted[sorted.length - 1] : 0 };
    }
    return { firstFrameMs: stats.firstFrameMs, frames: stats.frames, workMs: describe(stats.work),
             intervalMs: describe(stats.intervals) };
  };

  Module.setStatus = function (text) {
    if (text) show('status', texts.loading);
  };
  Module.onAbort = function () {
    show('status', texts.failed);
  };
  show('status', texts.loading);
})();
