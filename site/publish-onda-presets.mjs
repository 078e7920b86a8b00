#!/usr/bin/env node
// Publishes one of the developer's Tactivane sounds to the catalogue site (Node 18 or later,
// standard library only). Started by the program's publish window:
//
//   node publish-onda-presets.mjs --produit tactivane --only NAME --non-interactive
//        [--password-file FILE] [--replace]
//
// It reads the site's root from the attribute siteRacine of settings.xml, takes the pack
// CloudExports/NAME.ovakpack, the sidecar Presets/NAME.pmeta (description, tags, designer, stars), the
// cover Presets/Images/NAME.jpg|.jpeg|.png and the previews WAV_Preview/NAME_take<N>_preview.wav
// of the takes that Presets/NAME.xml lists for listening (demoListen), uploads them to the site's admin side and publishes
// the entry with the pack's SHA-256, which the site checks against the pack it stored.
//
// Its last output line is the answer the program reads:
//   RESULT ok [updated]     published (updated: it replaced an entry already online)
//   RESULT NEED_PASSWORD    no admin password is known: the program asks for one
//   RESULT BAD_PASSWORD     the site refused the password given
//   RESULT OTHER_AUTHOR A   the name is published by another author, A: run again with --replace
//                           to replace their sound
//   RESULT error REASON     anything else
//
// A password that worked is kept in ~/kestruma/.admin-password (mode 0600) for the next runs.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';

const home = os.homedir();
const keptPassword = path.join(home, 'kestruma', '.admin-password');

function result(text) {
    process.stdout.write('RESULT ' + text + '\n');
    process.exitCode = text.startsWith('ok') ? 0 : 1;
}

function parseArgs(argv) {
    const args = { nonInteractive: false };
    for (let i = 0; i < argv.length; ++i) {
        const a = argv[i];
        if (a === '--produit') args.produit = argv[++i];
        else if (a === '--only') args.only = argv[++i];
        else if (a === '--non-interactive') args.nonInteractive = true;
        else if (a === '--password-file') args.passwordFile = argv[++i];
        else if (a === '--replace') args.replace = true;
        else throw new Error('unknown argument ' + a);
    }
    if (!args.only) throw new Error('--only NAME is needed');
    if (args.produit && args.produit !== 'tactivane') throw new Error('unknown product ' + args.produit);
    return args;
}

function xdgDir(key, fallback) {
    // The user's folders as the program finds them: ~/.config/user-dirs.dirs, else the default.
    try {
        const text = fs.readFileSync(path.join(home, '.config', 'user-dirs.dirs'), 'utf8');
        const m = text.match(new RegExp('^' + key + '="([^"]*)"', 'm'));
        if (m) return m[1].replace('$HOME', home);
    } catch { /* no such file */ }
    return fallback;
}

const configFolder = path.join(process.env.XDG_CONFIG_HOME || path.join(home, '.config'), 'Tactivane');
const documents = path.join(xdgDir('XDG_DOCUMENTS_DIR', path.join(home, 'Documents')), 'Tactivane');

function unescapeXml(text) {
    return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|lt|gt|amp|quot|apos);/g, (all, e) => {
        if (e === 'lt') return '<';
        if (e === 'gt') return '>';
        if (e === 'amp') return '&';
        if (e === 'quot') return '"';
        if (e === 'apos') return "'";
        const code = e[1] === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10);
        return String.fromCodePoint(code);
    });
}

/** The attributes of the root element of a small XML file (sidecar, settings). */
function rootAttributes(file) {
    const text = fs.readFileSync(file, 'utf8');
    const root = text.replace(/<\?[^]*?\?>/g, '').replace(/<!--[^]*?-->/g, '').match(/<([A-Za-z_][\w.-]*)([^>]*?)\/?>/);
    const attributes = {};
    if (!root) return attributes;
    for (const m of root[2].matchAll(/([A-Za-z_][\w.-]*)\s*=\s*("([^"]*)"|'([^']*)')/g))
        attributes[m[1]] = unescapeXml(m[3] ?? m[4]);
    return attributes;
}

/** Who the sound is credited to: the designer its sidecar names, except the application's own
    credit on the sounds it delivers ("Tactivane"), which gives way to the name the player set in
    the settings (attribute designer of settings.xml); empty when neither names anyone. */
function designer(meta) {
    const own = (meta.designer || '').trim();
    if (own && own.toLowerCase() !== 'tactivane') return own;
    let player = '';
    try { player = (rootAttributes(path.join(configFolder, 'settings.xml')).designer || '').trim(); } catch { /* no settings */ }
    return player || own;
}

function siteRoot() {
    const settings = path.join(configFolder, 'settings.xml');
    let root = '';
    try { root = (rootAttributes(settings).siteRacine || '').trim(); } catch { /* no settings */ }
    if (!/^https?:\/\/[^/]+$/.test(root.replace(/\/+$/, '')))
        throw new Error('no catalogue root (siteRacine) in ' + settings);
    return root.replace(/\/+$/, '');
}

function readPassword(args) {
    if (args.passwordFile) return { text: fs.readFileSync(args.passwordFile, 'utf8'), typed: true };
    try { return { text: fs.readFileSync(keptPassword, 'utf8').replace(/\r?\n$/, ''), typed: false }; }
    catch { return null; }
}

function keepPassword(text) {
    const folder = path.dirname(keptPassword);
    fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
    const temp = path.join(folder, '.admin-password-' + crypto.randomBytes(8).toString('hex'));
    const fd = fs.openSync(temp, fs.constants.O_WRONLY | fs.constants.O_CREAT | fs.constants.O_EXCL, 0o600);
    try { fs.writeSync(fd, text); } finally { fs.closeSync(fd); }
    fs.renameSync(temp, keptPassword);
}

class Refused extends Error {
    constructor(status, message, author) { super(message); this.status = status; this.author = author; }
}

async function request(root, password, method, url, body, type) {
    let response;
    try {
        // A redirect is not followed: the password and the files go to the site's root only.
        response = await fetch(root + url, {
            method, body, redirect: 'manual',
            headers: { 'X-Admin-Password': password, 'Content-Type': type },
            signal: AbortSignal.timeout(120000),
        });
    } catch (e) {
        const why = e.name === 'TimeoutError' ? 'the site did not answer within 120 s'
                  : e.cause?.code === 'ECONNREFUSED' ? 'no connection to ' + root
                  : e.message + (e.cause?.code ? ' (' + e.cause.code + ')' : '');
        throw new Error(method + ' ' + url + ': ' + why);
    }
    if (response.status >= 300 && response.status < 400) {
        const to = response.headers.get('location') || 'an address it did not give';
        throw new Error('the site redirected ' + method + ' ' + url + ' (HTTP ' + response.status + ') to ' + to
                        + '; set the site root to the address that answers');
    }
    const text = await response.text();
    let answer = {};
    try { answer = JSON.parse(text); } catch { answer = { error: text.slice(0, 200) }; }
    if (response.status === 401 || response.status === 403 || response.status === 409)
        throw new Refused(response.status, answer.error || 'refused', answer.author);
    if (!response.ok) throw new Error(method + ' ' + url + ': HTTP ' + response.status + ' ' + (answer.error || ''));
    return answer;
}

async function main() {
    let args;
    try { args = parseArgs(process.argv.slice(2)); }
    catch (e) { result('error ' + e.message); return; }

    const name = args.only;
    if (name.includes('/') || name.startsWith('.')) { result('error not a plain sound name: ' + name); return; }
    const presets = path.join(documents, 'Presets');
    const pack = path.join(documents, 'CloudExports', name + '.ovakpack');
    if (!fs.existsSync(pack)) { result('error no pack at ' + pack); return; }

    let root;
    try { root = siteRoot(); } catch (e) { result('error ' + e.message); return; }

    const password = readPassword(args);
    if (!password) { result('NEED_PASSWORD'); return; }

    let meta = {};
    try { meta = rootAttributes(path.join(presets, name + '.pmeta')); } catch { /* no sidecar */ }
    const cover = ['.jpg', '.jpeg', '.png'].map(e => path.join(presets, 'Images', name + e)).find(f => fs.existsSync(f));
    // The takes the preset lists for listening (demoListen), else every take with a preview.
    let takes = [1, 2, 3, 4, 5];
    try {
        const listen = (rootAttributes(path.join(presets, name + '.xml')).demoListen || '').split(',')
            .map(t => parseInt(t, 10)).filter(t => t >= 1 && t <= 5);
        if (listen.length) takes = listen;
    } catch { /* no preset file beside the pack */ }
    const previews = takes
        .map(n => ({ label: 'Take ' + n, file: path.join(documents, 'WAV_Preview', name + '_take' + n + '_preview.wav') }))
        .filter(p => fs.existsSync(p.file));

    // A typed password the site accepted is kept for the next runs.
    const keepTyped = () => {
        if (!password.typed) return;
        try { keepPassword(password.text); } catch (e) { console.log('the password was not kept: ' + e.message); }
    };
    const put = (kind, file, type) => request(root, password.text, 'PUT',
        '/api/admin/files/' + kind + '/' + encodeURIComponent(path.basename(file)), fs.readFileSync(file), type);
    try {
        console.log('uploading ' + path.basename(pack));
        await put('packs', pack, 'application/octet-stream');
        if (cover) {
            console.log('uploading ' + path.basename(cover));
            await put('images', cover, cover.endsWith('.png') ? 'image/png' : 'image/jpeg');
        }
        for (const p of previews) {
            console.log('uploading ' + path.basename(p.file));
            await put('previews', p.file, 'audio/wav');
        }
        const entry = {
            name, pack: path.basename(pack), image: cover ? path.basename(cover) : '',
            previews: previews.map(p => ({ label: p.label, wav: path.basename(p.file) })),
            author: designer(meta), description: meta.comment || '', tags: meta.tags || '',
            // The player's own rating of the sound, 0 (none) to 5 stars.
            rating: Math.min(5, Math.max(0, parseInt(meta.stars || '0', 10) || 0)),
            // The site checks the pack it stored against this and lists it for the downloads.
            sha256: crypto.createHash('sha256').update(fs.readFileSync(pack)).digest('hex'),
        };
        if (args.replace) entry.replace = true;
        const answer = await request(root, password.text, 'POST', '/api/admin/publish', JSON.stringify(entry), 'application/json');
        keepTyped();
        console.log('packAt ' + answer.packAt);
        result(answer.updated ? 'ok updated' : 'ok');
    } catch (e) {
        if (e instanceof Refused && e.status === 401) result('BAD_PASSWORD');
        else if (e instanceof Refused && e.status === 409) keepTyped(), result('OTHER_AUTHOR ' + String(e.author || '').replace(/[\r\n]/g, ' '));
        else if (e instanceof Refused) result('error publishing is off on the site: ' + e.message);
        else result('error ' + e.message);
    }
}

await main();
