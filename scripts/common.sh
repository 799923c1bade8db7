# Shared by the scripts: moves to the top of the project, installs packages and builds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need PACKAGE...: installs those of the Debian packages that are missing. Other systems must provide their own.
need() {
    command -v dpkg-query >/dev/null || return 0
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

cores=$(getconf _NPROCESSORS_ONLN)

# build FOLDER [CMAKE OPTION...]
build() {
    need g++ cmake make
    cmake -S . -B "$@" --log-level=WARNING
    cmake --build "$1" --parallel "$cores"
}
