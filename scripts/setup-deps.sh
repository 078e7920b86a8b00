#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root on Debian 12).
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build ccache pkg-config
  juce-modules-source
  libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
  libwebkit2gtk-4.0-dev libgtk-3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps x11-utils imagemagick
  timgm6mb-soundfont csound-soundfont fluidr3mono-gm-soundfont fluidsynth
  lmms-common openttd-openmsx yoshimi-data fmit guitarix-common hexter
  fonts-dejavu-core xdotool midicsv sox unzip planetblupi-music-midi
  stk dssi-dev ladspa-sdk amsynth jconvolver x42-plugins lv2file calf-plugins
  python3 python3-pyo sonic-pi-samples alsa-utils fluid-soundfont-gm python3-pycryptodome libfftw3-dev
  nodejs jackd2
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  # jackd2 asks whether to allow real-time priority; answered no, so the install never stops to ask
  # (the live test runs jackd without it when it is refused).
  echo 'jackd2 jackd/tweak_rt_limits boolean false' | $SUDO debconf-set-selections
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
