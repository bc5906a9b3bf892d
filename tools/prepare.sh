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

# lint FOLDER: clang-tidy (.clang-tidy) over each of our sources that FOLDER compiles, and qmllint (.qmllint.ini) over
# the scenes and controls, with the QML modules that FOLDER built. Any finding fails.
lint() {
    local started=$SECONDS status=0
    local sources
    sources=$(grep -o '"file": "[^"]*"' "$1/compile_commands.json" | cut -d'"' -f4 |
        grep -E "^$PWD/(src|tests|bench|tools)/" | grep -v '_autogen/' | sort -u)
    # clang-tidy reports each file's count of hidden warnings on standard error; only the rest is worth reading.
    echo "$sources" | xargs -P "$(nproc)" -n 1 clang-tidy-16 -p "$1" --quiet --extra-arg=-Wno-unknown-warning-option \
        2> >(grep -v 'warnings\? generated\.$' >&2) || status=1
    echo "clang-tidy: $(echo "$sources" | wc -l) files in $((SECONDS - started)) s"

    started=$SECONDS
    local scenes report qmllint=0
    mapfile -t scenes < <(find content -name '*.qml' | sort)
    # qmllint exits with 255 when it warns; tools/qmllint-filter.awk decides which of its warnings count.
    report=$(/usr/lib/qt6/bin/qmllint -I "$1/qml" "${scenes[@]}" 2>&1) || qmllint=$?
    if [ "$qmllint" != 0 ] && [ "$qmllint" != 255 ]; then
        echo "$report"
        echo "qmllint failed with $qmllint" >&2
        status=1
    fi
    echo "$report" | awk -f tools/qmllint-filter.awk || status=1
    echo "qmllint: ${#scenes[@]} files in $((SECONDS - started)) s"
    return $status
}
