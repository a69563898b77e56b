// The player's calibration, one for each game kind: the two offsets of their tries so far (the
// delay in frames, the second in milliseconds, each as hit less as planned), kept in this browser
// only. It never goes into a link. The module reads it as "FRAMES,MILLISECONDS" and refuses one
// out of its ranges, with the reason. A change is told to the sections as the event calibration
// {game}.

const storageKey = 'tarvex.calibration';

export function createCalibration(events) {
  // {game: {frames, milliseconds}}, as last kept.
  const kept = (() => {
    try {
      const values = JSON.parse(window.localStorage.getItem(storageKey) || 'null');
      return values !== null && typeof values === 'object' ? values : {};
    } catch (error) {
      return {};
    }
  })();

  // {frames, milliseconds} of the game kind ('j' or 'k'); 0 and 0 until the player calibrates.
  function get(game) {
    const calibration = kept[game];
    if (!calibration || !Number.isInteger(calibration.frames) || !Number.isInteger(calibration.milliseconds)) {
      return { frames: 0, milliseconds: 0 };
    }
    return { frames: calibration.frames, milliseconds: calibration.milliseconds };
  }

  // Keeps the game kind's calibration and tells the sections.
  function set(game, calibration) {
    kept[game] = { frames: calibration.frames, milliseconds: calibration.milliseconds };
    try {
      window.localStorage.setItem(storageKey, JSON.stringify(kept));
    } catch (error) {
      // Storage may be off or full: the calibration then lasts as long as the page.
    }
    events.emit('calibration', { game });
  }

  // As the module reads it.
  const text = (game) => {
    const calibration = get(game);
    return calibration.frames + ',' + calibration.milliseconds;
  };

  return { get, set, text };
}
