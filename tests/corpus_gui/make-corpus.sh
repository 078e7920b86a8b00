#!/usr/bin/env bash
# Records the corpus: short renders of every engine, every master effect type, a song and the
# arpeggiator, and one file of every kind the program writes, made by the renderer, the library
# tool and the application's batch mode. Prints one line per output, "<name> <sha256>", in a fixed
# order; names starting with "render/" are audio renders, the others written files. The first line,
# "# cpu flags: ...", names the processor features the floating-point results can depend on (the
# maths library picks its code by them), so renders are only compared between like machines.
#
#   tests/corpus_gui/make-corpus.sh [WORK_FOLDER]
#
# To record the manifest the corpus_gui test compares against (only when a change is meant to
# change sound or files):  tests/corpus_gui/make-corpus.sh > tests/corpus_gui/expected.sha256
#
# WORK_FOLDER (default: a temporary folder, removed at the end) receives the outputs, a HOME and a
# TMPDIR of its own, so no real user's files are read or written. The binaries are taken from build/bin unless
# ONDAVELL_RENDER, ONDAVELL_LIBRARY or TACTIVANE_APP name others. The application needs a
# display: without DISPLAY the script runs it under xvfb-run.
#
# Normalised before hashing (everything else is hashed as written):
#   - the work folder's path, wherever a file records an absolute path (presets, layer XML,
#     songs, host blob, sidecars), is replaced by "@WORK@"; the host blob's length field is
#     recomputed for the replaced text;
#   - the name of the temporary folder a layer bundle's samples were exported through, which the
#     bundle's layer.xml records in its zone paths ("temp_<random hex>.ondalayer_export");
#   - ZIP archives (.ovak layer bundles, and .ovakpack packs once deciphered): each entry's time
#     and date come from the modification time of the file it was packed from, so an archive is
#     hashed entry by entry (name, compression method, contents) without them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
render=${ONDAVELL_RENDER:-$root/build/bin/ondavell-render}
library=${ONDAVELL_LIBRARY:-$root/build/bin/ondavell-library}
app=${TACTIVANE_APP:-$root/build/bin/Tactivane}

if [ $# -ge 1 ]; then work=$1; else work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; fi
work=$(mkdir -p "$work" && cd "$work" && pwd)
rm -rf "$work/home" "$work/render" "$work/file" "$work/in" "$work/tmp"
mkdir -p "$work/home" "$work/render" "$work/file" "$work/in" "$work/tmp"
export HOME=$work/home TMPDIR=$work/tmp
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR XDG_MUSIC_DIR XDG_DESKTOP_DIR XDG_STATE_HOME
docs=$HOME/Documents/Tactivane
# A pack key of the corpus's own, so the packs can be deciphered here for hashing.
packkey=$(printf '5a%.0s' $(seq 27))
mkdir -p "$HOME/.config/Tactivane"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<OndavellSettings packKey="%s"/>\n' "$packkey" \
    >"$HOME/.config/Tactivane/settings.xml"

# Material from Debian's packages (scripts/setup-deps.sh installs them).
sf2=/usr/share/sounds/sf2/TimGM6mb.sf2
cello=/usr/share/lmms/samples/instruments/cello01.ogg
epiano=/usr/share/lmms/samples/instruments/e_piano_accord01.ogg
ir=/usr/share/gx_head/sounds/amps/Blackat\ Leon\ S7.wav
scl=/usr/share/yoshimi/examples/Microtonal\ Tuning\ Demo.scl
notes=$root/bench/midi/piano-32-notes.mid
texture=$root/bench/midi/texture-16-notes.mid
for f in "$sf2" "$cello" "$epiano" "$ir" "$scl" /usr/share/hexter/dx7_roms.dx7; do
    [ -f "$f" ] || { echo "missing $f (run scripts/setup-deps.sh)" >&2; exit 1; }
done

log=$work/commands.log
: >"$log"
# Runs a command, its output kept in the log; a failure stops the corpus with that output.
run() {
    echo "\$ $*" >>"$log"
    if ! "$@" >>"$log" 2>&1; then
        echo "failed: $*" >&2
        tail -20 "$log" >&2
        exit 1
    fi
}
# A render; the synth's random generators (noise, drift) are seeded so every render repeats.
rnd() {
    local name=$1; shift
    local seed=(--seed 1)
    case " $* " in *" --input "*) seed=() ;; esac
    run "$render" "$@" "${seed[@]}" --out "$work/render/$name.wav"
}
app() {
    if [ -n "${DISPLAY:-}" ]; then run "$app" "$@"; else run xvfb-run -a "$app" "$@"; fi
}

# Inputs of our own: one bank of hexter's ROMs (4096 bytes), an SFZ over a recording.
head -c 4096 /usr/share/hexter/dx7_roms.dx7 >"$work/in/dx7.syx"
cp "$cello" "$work/in/cello.ogg"
printf '<group> ampeg_release=0.3\n<region> sample=cello.ogg pitch_keycenter=60 lokey=0 hikey=71\n<region> sample=cello.ogg pitch_keycenter=72 lokey=72 hikey=127 volume=-3\n' \
    >"$work/in/cello.sfz"

# ---- Renders: one per engine -------------------------------------------------------------
short=(--seconds 1.5 --midi "$notes")
rnd sf2 --sf2 "$sf2" --preset 0 "${short[@]}"
rnd sfz --sfz "$work/in/cello.sfz" "${short[@]}"
rnd sample --sample "$cello" --root 60 "${short[@]}"
rnd synth --synth "${short[@]}"
rnd synth-two-saws --synth --two-saws "${short[@]}"
rnd fm --fm --syx "$work/in/dx7.syx" --voice 3 "${short[@]}"
for model in objects epiano sax piano flute brass guitar; do
    rnd "physical-$model" --physical "$model" "${short[@]}"
done
rnd dna --dna "$docs/DNA/AcousticGuitar" "${short[@]}"
rnd scala --sf2 "$sf2" --scl "$scl" "${short[@]}"

# ---- Renders: every master effect type, each alone on a recording ---------------------------
for type in $(seq 1 43); do
    extra=()
    case $type in
        7)  extra=(--ir "$ir") ;;
        18) extra=(--fx-set "1:delayMs=180,delayFb=0.3") ;;   # at its defaults it plays as type 2 does
        22) extra=(--fx-set "1:utGainDb=-6,utWidth=0.4") ;;    # at its defaults it passes the sound on
        30) extra=(--host-bpm 120) ;;                         # it follows the transport
        35) extra=(--save-shaper-state "1:$work/file/shaper.xml") ;;
        37) extra=(--zav-band "1:forme=1,freq=800,gain=6,q=1.5") ;;
    esac
    rnd "fx-$type" --input "$epiano" --seconds 1 --master-fx "$type" "${extra[@]}"
done
# A chain of several, with fields set, played by an instrument.
rnd fx-chain --sf2 "$sf2" "${short[@]}" --master-fx 16,8,2,1 --fx-set "1:eqMidFreq=1200" --fx-set "3:mix=0.4"

# ---- Song and arpeggiator -------------------------------------------------------------------
run "$render" --song "$texture" --save-song "$work/file/song.ondaseq"
run "$render" --song "$work/file/song.ondaseq" --export-midi "$work/file/song-export.mid"
rnd song --song "$work/file/song.ondaseq" --sf2 "$sf2" --seconds 1.5
rnd record --record "$work/file/recorded.ondaseq" --sf2 "$sf2" "${short[@]}"
rnd arp --arp 3 --sf2 "$sf2" "${short[@]}"
run "$render" --arp 5 --arp-set "octaves=2,gate=0.6,swing=0.2,direction=1" --save-arp "$work/file/arp.xml"
rnd arp-file --arp "$work/file/arp.xml" --synth --host-bpm 100 "${short[@]}"

# ---- Files the renderer writes ----------------------------------------------------------------
run "$render" --sf2 "$sf2" --preset 4 --master-fx 1,16 --arp 2 --save-preset "$work/file/preset.xml"
run "$render" --preset-file "$work/file/preset.xml" --save-state-blob "$work/file/state.blob"
rnd preset --preset-file "$work/file/preset.xml" "${short[@]}"
rnd state-blob --state-blob "$work/file/state.blob" "${short[@]}"
run "$render" --sfz "$work/in/cello.sfz" --save-sf2 "$work/file/layer.sf2" --seconds 0.1 --out "$work/in/unused.wav"
run "$render" --sfz "$work/in/cello.sfz" --sampler-fx 3 --export-layer "$work/file/layer.ovak" --seconds 0.1 --out "$work/in/unused.wav"
rnd layer-bundle --import-layer "$work/file/layer.ovak" "${short[@]}"
run "$render" --fm --syx "$work/in/dx7.syx" --voice 5 --save-fm-preset "$work/file/fm-preset.xml"
run "$render" --physical sax --physical-set "playMono=0,saxGrowl=1" --save-physical-preset "$work/file/physical-sax.xml"
run "$render" --synth-fx 3,1 --save-synth-preset "$work/file/synth-preset.xml"
rnd synth-preset --synth-preset "$work/file/synth-preset.xml" "${short[@]}"
run "$render" --to-wavetable "$cello" "$work/file/wavetable.wav"
rnd wavetable --synth --wavetable "$work/file/wavetable.wav" "${short[@]}"

# ---- Files the application writes (batch mode) --------------------------------------------------
app --page fx --do fx-type:1:3 --do click:fxRow1/enableButton --do fx-type:2:16 --do fxchain-save:Corpus \
    --do save-synth-preset:CorpusSynth --do save-library-layer:CorpusLayer --quit
cp "$docs/FX Chains/Corpus.fxchain" "$work/file/chain.fxchain"
cp "$docs/MoogPresets/CorpusSynth.xml" "$work/file/app-synth-preset.xml"
cp "$docs/SamplerLayers/CorpusLayer.ovak" "$work/file/app-layer.ovak"
rnd fxchain --sf2 "$sf2" "${short[@]}" --master-fxchain "$work/file/chain.fxchain"

# ---- Library files --------------------------------------------------------------------------------
presets=$work/file/presets
mkdir -p "$presets"
cp "$work/file/preset.xml" "$presets/Corpus Pad.xml"
run "$library" meta "$presets/Corpus Pad.xml" --set fav=1 --set stars=4 --set "tags=Pad, Warm" --set designer=Corpus
run "$library" packs "$presets" --add "Corpus Pack" --set "Corpus Pad" "Corpus Pack"
run "$library" tags learn Shimmer Glass
run "$library" sfmeta "$sf2" --set 0 rt=4 --set 1 dn=Second
# A small picture of our own (PNG, written byte for byte here) as the preset's artwork.
/usr/bin/python3 - "$work/in/art.png" <<'PNG'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"".join(bytes((x * 16, y * 16, 128)) for x in range(16)) for y in range(16))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
PNG
run "$library" artwork "$presets" "Corpus Pad" "$work/in/art.png"
run "$render" --export-pack "$presets/Corpus Pad.xml" "$work/file/pack.ovakpack"
run "$library" edit "$presets/Corpus Pad.xml" --name "Corpus Lead" --pack "Corpus Pack" --tags Lead

# ---- Hashes ----------------------------------------------------------------------------------------
echo "# cpu flags: $(grep -m1 '^flags' /proc/cpuinfo | tr ' ' '\n' | grep -xE 'sse4_1|sse4_2|avx|avx2|fma|avx512f' | sort | tr '\n' ' ' | sed 's/ $//')"
/usr/bin/python3 - "$work" "$packkey" <<'EOF'
import hashlib, io, os, re, sys, zipfile
work, keyhex = sys.argv[1], sys.argv[2]
token = work.encode()

def unpath(data):
    # A layer bundle's zone paths name the temporary folder the samples were exported to.
    data = re.sub(rb"temp_[0-9a-f]+\.ondalayer_export", b"temp_@ID@.ondalayer_export", data)
    return data.replace(token, b"@WORK@")

def zip_digest(data):
    h = hashlib.sha256()
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        for info in z.infolist():
            h.update(info.filename.encode() + b"\0" + str(info.compress_type).encode() + b"\0")
            h.update(unpath(z.read(info)) + b"\0")
    return h.hexdigest()

def decipher(data):
    from Cryptodome.Cipher import Blowfish
    # The pack's words are little-endian; pycryptodome reads them big-endian.
    swap = lambda b: b"".join(b[i:i + 4][::-1] for i in range(0, len(b), 4))
    plain = swap(Blowfish.new(bytes.fromhex(keyhex), Blowfish.MODE_ECB).decrypt(swap(data)))
    return plain[:-plain[-1]]

def blob_digest(data):
    text = unpath(data[8:-1])
    return hashlib.sha256(data[:4] + (len(text)).to_bytes(4, "little") + text + data[-1:]).hexdigest()

def digest(path):
    data = open(path, "rb").read()
    if path.endswith(".ovak"):
        return zip_digest(data)
    if path.endswith(".ovakpack"):
        return zip_digest(decipher(data))
    if path.endswith(".blob"):
        return blob_digest(data)
    return hashlib.sha256(unpath(data)).hexdigest()

outputs = []
for top in ("render", "file"):
    for d, _, files in os.walk(os.path.join(work, top)):
        outputs += [os.path.join(d, f) for f in files]
# What the application and the library tool wrote into the user's folders.
for sub in (".config/Tactivane", "Documents/Tactivane/Presets"):
    for d, _, files in os.walk(os.path.join(work, "home", sub)):
        outputs += [os.path.join(d, f) for f in files]
for path in sorted(outputs, key=lambda p: os.path.relpath(p, work)):
    name = os.path.relpath(path, work).replace(" ", "_")
    print(name, digest(path))
EOF
