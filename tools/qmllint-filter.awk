# Reads qmllint's report and prints its warnings but those that qmllint 6.4 gets wrong; exits 1 if any is left.
# - "Unqualified access" to an id of the same file, from inside a delegate: QML finds it there. The pragma that would
#   tell qmllint so (ComponentBehavior: Bound) also forbids making a component elsewhere, as our templates are made.
# - QSizeF bound to a QSize: Qt.size() makes a QSizeF, which QML converts; 6.4 does not know the conversion.
# - a key of a QVariantMap read as a property: the map's keys are its properties at run time.
function known(message, source, column,    file, id, line, found) {
    if (message ~ /Cannot assign binding of type QSizeF to QSize$/ || message ~ /not found on type "QVariantMap"$/)
        return 1
    if (message !~ /: Unqualified access$/)
        return 0
    match(substr(source, column), /^[A-Za-z_][A-Za-z0-9_]*/)
    id = substr(source, column, RLENGTH)
    file = message
    sub(/^Warning: /, "", file)
    sub(/:[0-9]+:[0-9]+: .*$/, "", file)
    found = 0
    while ((getline line < file) > 0)
        if (line ~ ("(^|[ ;{])id: *" id "([ ;}]|$)"))
            found = 1
    close(file)
    return found
}
pending != "" {
    split(pending, place, ":")
    if (!known(pending, $0, place[4] + 0)) {
        print pending
        print $0
        left++
    }
    pending = ""
    next
}
/^Warning: / { pending = $0 }
END { exit left > 0 }
