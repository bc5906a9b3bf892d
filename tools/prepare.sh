# What ./run and ./test have in common. Sourced from the project's root.

install_missing_packages() {
    local wanted missing sudo=""
    wanted=$(grep -v -e '^#' -e '^$' packages.txt | sort)
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | sed -n 's/^installed //p' | sort))
    [ -n "$missing" ] || return 0

    [ "$(id -u)" = 0 ] || sudo=sudo
    echo "Installing:" $missing
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends $missing
}

# build PRESET FOLDER [TARGET...]
build() {
    [ -f "$2/build.ninja" ] || cmake --preset "$1"
    # A compiler may take a gigabyte and a half.
    local jobs=$(($(awk '/^MemTotal/ { print $2 }' /proc/meminfo) / 1500000 + 1))
    ninja -C "$2" -j "$((jobs < $(nproc) ? jobs : $(nproc)))" "${@:3}"
}
