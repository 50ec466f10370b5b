# Sourced by ./run, ./test and CI, from the project's folder.

# Installs the packages of tools/packages.txt that are missing. Only Debian 12 is known to have them under these names.
install_missing() {
    local package missing=()
    if ! command -v dpkg-query >/dev/null; then
        # Nothing tells what is installed here, so the build's own checks decide.
        cmake --preset release >/dev/null 2>&1 && return
        echo "Mirel needs these Debian 12 packages, or their equivalents:" $(<tools/packages.txt) >&2
        exit 1
    fi
    for package in $(<tools/packages.txt); do
        [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *"ok installed"* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if [[ $(. /etc/os-release && echo "$ID ${VERSION_ID:-}") != "debian 12" ]]; then
        echo "Please install these packages, or their equivalents: ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
