// The console's two pages. Everything a player or the store wrote is put on
// the page with textContent, never as markup.
#include "server/AdminConsole.h"

namespace vd::server {
namespace {

const char* const kStyle = R"(<style>
body{font:15px system-ui,sans-serif;margin:0;background:#f4f1ea;color:#222}
header{background:#3b2f4a;color:#fff;padding:10px 18px;display:flex;justify-content:space-between;align-items:center}
main{display:grid;grid-template-columns:repeat(auto-fit,minmax(420px,1fr));gap:14px;padding:14px}
section{background:#fff;border-radius:8px;padding:12px 16px;box-shadow:0 1px 3px #0002}
h1{font-size:18px;margin:0} h2{font-size:16px;margin:0 0 8px}
table{border-collapse:collapse;width:100%} td,th{text-align:left;padding:3px 6px;border-bottom:1px solid #eee}
button{margin:2px} input{padding:4px} .note{color:#a33} pre{background:#f7f7f7;padding:6px;overflow:auto;max-height:260px}
</style>)";

}  // namespace

std::string AdminLoginPage(const std::string& message) {
    std::string html =
        R"(<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Valdrune console</title>)";
    html += kStyle;
    html += R"(</head><body><header><h1>Valdrune console</h1></header><main><section>
<h2>Operator's token</h2>
<form method="post" action="/admin/login">
<input type="password" name="token" id="token" autocomplete="current-password" required autofocus>
<button type="submit" id="sign-in">Sign in</button></form>)";
    // The message is one of the console's own sentences, never outside text.
    if (!message.empty()) html += "<p class=\"note\" id=\"message\">" + message + "</p>";
    html += "</section></main></body></html>";
    return html;
}

std::string AdminConsolePage() {
    std::string html =
        R"(<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Valdrune console</title>)";
    html += kStyle;
    html += R"JS(</head><body>
<header><h1>Valdrune console</h1><form method="post" action="/admin/logout"><button id="sign-out">Sign out</button></form></header>
<main>
<section><h2>Live figures</h2><p id="totals"></p>
<table><thead><tr><th>Call</th><th>Requests</th><th>Refused</th><th>Failed</th><th>p99 ms</th></tr></thead><tbody id="calls"></tbody></table></section>
<section><h2>Players</h2>
<form id="search"><input id="query" placeholder="player id or name" required> <button id="find">Find</button></form>
<table><tbody id="players"></tbody></table>
<div id="player" hidden><h2 id="player-title"></h2><p id="player-state"></p>
<button id="ban"></button> <button id="export">Export as JSON</button>
<h2>Statistics</h2><table><tbody id="player-stats"></tbody></table>
<h2>Data</h2><pre id="player-data"></pre></div></section>
<section><h2>Reset a statistic now</h2><select id="statistic"></select> <button id="reset">Reset now</button>
<p id="reset-result"></p></section>
<section><h2>Analytics funnel</h2><p id="funnel-totals"></p>
<table><thead><tr><th>Level</th><th>Started</th><th>Completed</th><th>Lost by</th><th>Losses</th></tr></thead><tbody id="funnel"></tbody></table></section>
</main>
<script>
'use strict';
const $ = (id) => document.getElementById(id);
let current = null;
async function call(path, body) {
  const init = body === undefined ? {} : {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(body)};
  const r = await fetch('/admin/api/' + path, Object.assign({credentials: 'same-origin'}, init));
  if (r.status === 401) { location.reload(); throw new Error('signed out'); }
  const j = await r.json();
  if (!r.ok) throw new Error(j.error || ('HTTP ' + r.status));
  return j;
}
function row(tbody, cells) {
  const tr = document.createElement('tr');
  for (const c of cells) { const td = document.createElement('td'); if (c instanceof Node) td.appendChild(c); else td.textContent = String(c); tr.appendChild(td); }
  tbody.appendChild(tr); return tr;
}
async function figures() {
  try {
    const f = await call('figures');
    $('totals').textContent = `${f.players} players · ${f.requests_per_second} requests/s · ${f.requests} requests, ${f.refused} refused, ${f.failed} failed`;
    const tbody = $('calls'); tbody.replaceChildren();
    for (const [name, c] of Object.entries(f.calls)) row(tbody, [name, c.requests, c.refused, c.failed, c.p99_ms]);
  } catch (e) { $('totals').textContent = e.message; }
}
async function funnel() {
  try {
    const f = await call('funnel');
    const pct = (r) => r.players ? Math.round(100 * r.returned / r.players) + '% of ' + r.players : 'no players yet';
    $('funnel-totals').textContent = `${f.players} players, ${f.events} events · day-1 return ${f.day1 ? pct(f.day1) : '-'} · day-7 return ${f.day7 ? pct(f.day7) : '-'}`;
    const tbody = $('funnel'); tbody.replaceChildren();
    for (const l of f.levels) row(tbody, [l.progression, l.started, l.completed, l.failed, l.fails]);
  } catch (e) { $('funnel-totals').textContent = e.message; }
}
async function show(id) {
  const p = await call('player?id=' + encodeURIComponent(id));
  current = p;
  $('player').hidden = false;
  $('player-title').textContent = (p.DisplayName || '(no name)') + ' · ' + p.PlayFabId;
  $('player-state').textContent = (p.Banned ? 'Banned' : 'Active') + ' · created ' + p.Created;
  $('ban').textContent = p.Banned ? 'Unban' : 'Ban';
  const stats = $('player-stats'); stats.replaceChildren();
  for (const s of p.Statistics) row(stats, [s.StatisticName, 'version ' + s.Version, s.Value]);
  $('player-data').textContent = JSON.stringify(p.Data, null, 2);
}
$('search').addEventListener('submit', async (ev) => {
  ev.preventDefault();
  const tbody = $('players'); tbody.replaceChildren();
  try {
    const r = await call('players?q=' + encodeURIComponent($('query').value));
    if (!r.players.length) row(tbody, ['no player found']);
    for (const p of r.players) {
      const open = document.createElement('button'); open.textContent = 'Open'; open.className = 'open';
      open.addEventListener('click', () => show(p.PlayFabId).catch((e) => alert(e.message)));
      row(tbody, [p.DisplayName || '(no name)', p.PlayFabId, p.Banned ? 'banned' : '', open]);
    }
  } catch (e) { row(tbody, [e.message]); }
});
$('ban').addEventListener('click', async () => {
  if (!current) return;
  await call('ban', {PlayFabId: current.PlayFabId, Banned: !current.Banned});
  await show(current.PlayFabId);
});
$('export').addEventListener('click', () => { if (current) location.href = '/admin/api/export?id=' + encodeURIComponent(current.PlayFabId); });
$('reset').addEventListener('click', async () => {
  const name = $('statistic').value;
  if (!confirm('Archive the current season of ' + name + ' and start a new one?')) return;
  try {
    const r = await call('reset', {StatisticName: name});
    $('reset-result').textContent = `${r.StatisticName}: version ${r.ArchivedVersion} archived, version ${r.Version} started`;
  } catch (e) { $('reset-result').textContent = e.message; }
});
call('statistics').then((r) => {
  for (const name of r.statistics) { const o = document.createElement('option'); o.value = o.textContent = name; $('statistic').appendChild(o); }
});
figures(); funnel();
setInterval(figures, 2000); setInterval(funnel, 10000);
</script></body></html>)JS";
    return html;
}

}  // namespace vd::server
