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

# start_local_server HOST PORT: starts build/brimlet-server there in the background unless something already answers.
start_local_server() {
    if (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; then
        return 0
    fi
    local data="${XDG_DATA_HOME:-$HOME/.local/share}/brimlet-server"
    mkdir -p "$data"
    setsid build/brimlet-server --listen "$1:$2" --data "$data" </dev/null >>"$data/server.log" 2>&1 &
    # Until it listens, the game's first sign-in would find nobody.
    for _ in $(seq 50); do
        if (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; then
            echo "Started a local brimlet-server on $1:$2 (log: $data/server.log)."
            return 0
        fi
        sleep 0.1
    done
    echo "The local brimlet-server did not start; see $data/server.log. Playing alone still works." >&2
}
