// Replays the game's KIF and CSA records with shogiops, a shogi library of
// its own, and compares where they lead with the game's own final position.
//
// usage: node replay-records.mjs MANIFEST
// Each manifest line: record file, tab, the final SFEN the game reached
// (or "-" when unknown), tab, what the record must show ("drop",
// "promotion", "declined", "same-square", "diagram", "checkmate", "forfeit"; several
// joined by ",", or "-"); between them the records must show all of these.
// Prints one line per record; exits 1 on a fault.

import { readFileSync } from 'node:fs';
import { Board } from 'shogiops/board';
import { Hand, Hands } from 'shogiops/hands';
import { normalizedCsaLines, parseCsaMoveOrDrop } from 'shogiops/notation/csa';
import { normalizedKifLines, parseKifHeader, parseKifMoveOrDrop } from 'shogiops/notation/kif';
import { csaToRole } from 'shogiops/notation/util';
import { makeSfen } from 'shogiops/sfen';
import { parseCoordinates } from 'shogiops/util';
import { initializePosition } from 'shogiops/variant/variant';

const SIDE = { 先手: 'sente', 後手: 'gote' };

function withoutMoveNumber(sfen) {
  return sfen.split(' ').slice(0, 3).join(' ');
}

// Plays one move after checking that shogiops finds it legal.
function playChecked(pos, md, text) {
  if (!md) throw new Error(`cannot read the move '${text}'`);
  if (!pos.isLegal(md)) throw new Error(`'${text}' is not legal in ${makeSfen(pos)}`);
  pos.play(md);
}

function replayKif(text) {
  const pos = parseKifHeader(text).unwrap();
  if (pos.rules !== 'minishogi') throw new Error(`read as ${pos.rules}, not minishogi`);
  const shows = new Set();
  if (text.split('\n').some(l => l.startsWith('|'))) shows.add('diagram');
  let lastDest;
  let moves = 0;
  let ending;
  for (const line of normalizedKifLines(text)) {
    const numbered = line.match(/^(\d+)\s+(.*)$/);
    const summary = line.match(/^まで(\d+)手で(?:時間切れにより)?(先手|後手)の勝ち$/);
    const foul = line.match(/^まで(\d+)手で(先手|後手)の反則負け$/);
    if (summary || foul) {
      if (Number((summary || foul)[1]) !== moves) throw new Error(`'${line}' after ${moves} moves`);
      const side = SIDE[(summary || foul)[2]];
      ending = { ...ending, winner: summary ? side : side === 'sente' ? 'gote' : 'sente' };
    }
    if (!numbered) continue;
    if (Number(numbered[1]) !== moves + 1) throw new Error(`move number in '${line}'`);
    const body = numbered[2];
    if (['詰み', '中断', '投了', '切れ負け', '反則負け'].includes(body)) {
      ending = { ...ending, kind: body };
      continue;
    }
    const md = parseKifMoveOrDrop(body, lastDest);
    playChecked(pos, md, body);
    if (body.includes('打')) shows.add('drop');
    if (/(歩|銀|角|飛)成\(/.test(body)) shows.add('promotion');
    if (body.includes('不成')) shows.add('declined');
    if (body.startsWith('同')) shows.add('same-square');
    lastDest = md.to;
    moves += 1;
  }
  if (ending?.kind === '詰み') {
    if (!pos.isCheckmate()) throw new Error('ends in 詰み, but shogiops sees no checkmate');
    if (ending.winner !== (pos.turn === 'sente' ? 'gote' : 'sente'))
      throw new Error('the winner is not the side that gave mate');
    shows.add('checkmate');
  }
  if (['投了', '切れ負け', '反則負け'].includes(ending?.kind)) {
    // A loss off the board is the side to move's.
    if (ending.winner !== (pos.turn === 'sente' ? 'gote' : 'sente'))
      throw new Error(`ends in ${ending.kind}, but the summary does not make the side to move lose`);
    shows.add('forfeit');
  }
  return { pos, moves, shows };
}

// Reads the position statements with shogiops' piece codes: its CSA
// header reader knows only the 9 x 9 board.
function csaPosition(lines) {
  const board = Board.empty();
  const hands = { sente: Hand.empty(), gote: Hand.empty() };
  let turn;
  for (const line of lines) {
    const row = line.match(/^P([1-5])(.*)$/);
    if (row) {
      const cells = row[2].match(/\*|[+-][A-Z]{2}/g) || [];
      if (cells.length !== 5) throw new Error(`row '${line}'`);
      cells.forEach((cell, i) => {
        if (cell === '*') return;
        const role = csaToRole(cell.slice(1));
        if (!role) throw new Error(`piece '${cell}'`);
        const color = cell[0] === '+' ? 'sente' : 'gote';
        board.set(parseCoordinates(4 - i, Number(row[1]) - 1), { role, color });
      });
    } else if (/^P[+-]/.test(line)) {
      const color = line[1] === '+' ? 'sente' : 'gote';
      for (const group of line.slice(2).match(/.{4}/g) || []) {
        if (!group.startsWith('00')) throw new Error(`hand '${line}'`);
        hands[color].capture(csaToRole(group.slice(2)));
      }
    } else if (line === '+' || line === '-') {
      turn = line === '+' ? 'sente' : 'gote';
    }
  }
  if (!turn) throw new Error('no side to move');
  return initializePosition(
    'minishogi',
    { board, hands: Hands.from(hands.sente, hands.gote), turn, moveNumber: 1 },
    true
  ).unwrap();
}

function replayCsa(text) {
  const lines = normalizedCsaLines(text);
  const moveAt = lines.findIndex(l => /^[+-]\d{4}[A-Z]{2}$/.test(l));
  const pos = csaPosition(moveAt < 0 ? lines : lines.slice(0, moveAt));
  let moves = 0;
  let mated = false;
  const shows = new Set();
  // A loss off the board may come before any move.
  if (lines.some(l => /^%(TORYO|TIME_UP|ILLEGAL_MOVE|[+-]ILLEGAL_ACTION)$/.test(l))) shows.add('forfeit');
  for (const line of moveAt < 0 ? [] : lines.slice(moveAt)) {
    if (line === '%TSUMI') mated = true;
    if (!/^[+-]\d{4}[A-Z]{2}$/.test(line)) continue;
    if ((line[0] === '+') !== (pos.turn === 'sente')) throw new Error(`'${line}' out of turn`);
    playChecked(pos, parseCsaMoveOrDrop(pos, line), line);
    moves += 1;
  }
  if (mated) {
    if (!pos.isCheckmate()) throw new Error('ends in %TSUMI, but shogiops sees no checkmate');
    shows.add('checkmate');
  }
  return { pos, moves, shows };
}

// What the records must show between them.
const COVERAGE = ['drop', 'promotion', 'declined', 'same-square', 'diagram', 'checkmate', 'forfeit'];
const seen = new Set();

let faults = 0;
const manifest = readFileSync(process.argv[2], 'utf8').split('\n').filter(l => l.trim());
for (const entry of manifest) {
  const [file, expected, wanted] = entry.split('\t');
  try {
    const text = readFileSync(file, 'utf8');
    const { pos, moves, shows } = file.endsWith('.csa') ? replayCsa(text) : replayKif(text);
    const reached = withoutMoveNumber(makeSfen(pos));
    if (expected !== '-' && reached !== withoutMoveNumber(expected))
      throw new Error(`reached ${reached}, the game ${expected}`);
    for (const what of wanted === '-' ? [] : wanted.split(',')) {
      if (!shows.has(what)) throw new Error(`shows no ${what}`);
    }
    shows.forEach(what => seen.add(what));
    console.log(`ok ${file}: ${moves} moves to ${reached} [${[...shows].join(' ')}]`);
  } catch (err) {
    console.log(`FAIL ${file}: ${err.message}`);
    faults += 1;
  }
}
const missing = COVERAGE.filter(what => !seen.has(what));
if (missing.length > 0) {
  console.log(`FAIL no record shows: ${missing.join(', ')}`);
  faults += 1;
}
console.log(`${manifest.length - faults} of ${manifest.length} records replayed`);
process.exit(faults === 0 && manifest.length > 0 ? 0 : 1);
