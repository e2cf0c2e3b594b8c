#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: asks apt only for what is missing, and runs "apt-get update" only then.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3 clang-format
  qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev
  qtquickcontrols2-5-dev qtpositioning5-dev qtmultimedia5-dev libqt5sensors5-dev
  libqt5svg5-dev libqt5texttospeech5-dev libqt5charts5-dev qttools5-dev qttools5-dev-tools
  libsqlite3-dev sqlite3 libproj-dev proj-data proj-bin libhttp-parser-dev libzip-dev
  gdal-bin
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-font-awesome
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-templates2 qml-module-qtquick-layouts qml-module-qtquick-dialogs
  qml-module-qtquick-shapes qml-module-qtqml-models2 qml-module-qtpositioning
  qml-module-qtcharts qml-module-qtmultimedia qml-module-qtgraphicaleffects
  qml-module-qt-labs-platform qml-module-qttest
  # Audio recording through GStreamer, and the private PulseAudio daemon of its tests.
  libqt5multimedia5-plugins gstreamer1.0-plugins-good gstreamer1.0-pulseaudio pulseaudio pulseaudio-utils
  # Qt's own texts (standard buttons) in the user's language.
  qttranslations5-l10n
  # The map writer that makes test maps from our own .osm files (scripts/make-map.sh), with
  # the libraries its launcher loads.
  osmosis libmapsforge-java default-jre-headless libguava-java libtrove3-java libjts-java
  # The Wi-Fi uploader's style sheet, and the headless browser that tests its pages.
  libjs-bootstrap chromium chromium-driver python3-selenium
  # Independent readers of the GPX files we write, used by the track file tests.
  gpsbabel libxml2-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo -E); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
