// Its spreads: what the seed hit (the event fit) gives at each of its first frames by the draw of
// its game kind, as tarvex-time SEED --spreads lists them, with the last search's criteria (the
// event searched) as an optional filter. A spread as good as the target a few frames away saves a
// try. The section carries aria-busy while it waits for the module.
import { byId, count, headCell, titleCase } from './helpers.js';

// The frames of the seed hit that its spreads list: the first a player can reach by waiting.
const spreadFramesShown = 100;

export function mount(root, { client, events }) {
  let hit = null;        // {seed, game} of the seed hit, while its spreads are shown
  let searched = '';     // the answers of the last search started on this page, '' before any
  let sequence = 0;

  function hide() {
    sequence += 1;
    hit = null;
    root.hidden = true;
    root.removeAttribute('aria-busy');
    byId('fit-spreads-rows').textContent = '';
  }

  // The spreads of the seed hit at its first frames, by the draw of its game kind, filtered by the
  // last search's criteria when the box is ticked.
  async function show() {
    const mine = ++sequence;
    const { seed, game } = hit;
    const filter = byId('fit-spreads-filter');
    filter.disabled = searched === '';
    const filtered = filter.checked && searched !== '';
    root.setAttribute('aria-busy', 'true');
    let reply;
    try {
      reply = await client.ask('clock.spreads', seed, game, '', String(spreadFramesShown), filtered ? searched : '');
    } catch (error) {
      reply = { ok: false, error: error.message };
    }
    if (mine !== sequence) return;
    root.removeAttribute('aria-busy');
    if (!reply.ok) {
      hide();
      return;
    }
    const method = 'Method ' + game.toUpperCase();
    byId('fit-spreads-caption').textContent = 'Its spreads: what seed ' + seed + ' gives by the ' + method +
      ' draw (no synch) started at each of its first ' + spreadFramesShown + ' frames' +
      (filtered ? ', ' + count(reply.rows.length) + ' of them fitting the criteria of the last search.' : '.') +
      ' A spread as good as the target a few frames away saves a try.';
    const head = byId('fit-spreads-head');
    head.textContent = '';
    // The columns a player decides by first: the frame, the nature, the IVs and the Hidden Power;
    // the PID and where it is drawn after them.
    headCell(head, 'frame', 'Frame', 'Where the draw starts: the frames waited after the seed');
    headCell(head, 'nature', 'Nature');
    for (const [column, label] of [['hp', 'HP'], ['atk', 'Atk'], ['def', 'Def'], ['spa', 'SpA'], ['spd', 'SpD'],
                                   ['spe', 'Spe']]) {
      headCell(head, column, label);
    }
    headCell(head, 'hidden_power', 'Hidden Power');
    const shiny = reply.rows.length > 0 && reply.rows[0].shiny !== null;
    if (shiny) headCell(head, 'shiny', 'Shiny');
    headCell(head, 'ability', 'Ability');
    headCell(head, 'pid', 'PID');
    headCell(head, 'pid_frame', 'PID at', 'The call whose output is the PID\'s low half');
    const body = byId('fit-spreads-rows');
    body.textContent = '';
    const fragment = document.createDocumentFragment();
    for (const row of reply.rows) {
      const tr = document.createElement('tr');
      tr.dataset.frame = String(row.frame);
      const values = [row.frame, titleCase(row.nature), row.hp, row.atk, row.def, row.spa, row.spd, row.spe,
                      titleCase(row.hpType) + ' ' + row.hpPower];
      if (shiny) values.push(row.shiny ? 'yes' : 'no');
      values.push(row.ability, row.pid, row.pidFrame);
      for (const value of values) {
        const td = document.createElement('td');
        td.textContent = String(value);
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    root.hidden = false;
  }

  events.on('searched', ({ answers }) => { searched = answers; });
  events.on('fit', (fit) => {
    if (fit.seed === null) {
      hide();
      return;
    }
    hit = fit;
    show();
  });
  byId('fit-spreads-filter').addEventListener('change', () => { if (hit !== null) show(); });
}
