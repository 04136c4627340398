# Driving the Windows program under Wine on an X display from bash, for the
# Windows tests (WindowsTests.cmake): windows found by their titles, clicks
# and keys through the X server as a user's, what the X server cannot show
# asked of Windows (window_probe_windows), and PDFs made and read with the
# Linux qpdf. Needs DISPLAY and WINEPREFIX, as scripts/windows/test.sh sets
# them.

wine=${PAGE_REMOVAL_WINE:-/usr/lib/wine/wine64}

# Every X tool runs under a time limit: one that meets a window going away
# at the wrong moment can hold the X server.
xtool() {
    timeout 10 "$@"
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# wait_for_window TITLE: prints the X window of the visible window titled
# exactly TITLE (an extended regular expression's special characters in TITLE
# are taken literally), waiting up to 30 s; fails without one.
wait_for_window() {
    local pattern id
    pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    for _ in $(seq 300); do
        id=$(xtool xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            printf '%s\n' "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}

# wait_until_gone TITLE: waits up to 30 s until no visible window has the
# title.
wait_until_gone() {
    local pattern
    pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    for _ in $(seq 300); do
        xtool xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$1\" stayed"
}

# click WINDOW X Y: a click of the left button at X, Y of the window, with the
# pointer there a moment before and the button held a moment, as a hand does.
click() {
    xtool xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.3
    xtool xdotool mousedown 1
    sleep 0.1
    xtool xdotool mouseup 1
}

# type_line TEXT: types TEXT (any characters) into the window that has the
# focus, then Return.
type_line() {
    xtool xdotool type --delay 30 "$1"
    sleep 0.2
    xtool xdotool key Return
}

# enter_line PROBE TITLE TEXT: types TEXT into the field that has the focus
# in the window titled TITLE and confirms it with Return, once Windows shows
# TEXT in one of its edit fields. On a busy machine xdotool's keys can reach
# a dialog before its field takes them, or a character outside the keyboard's
# map can arrive as another: the field is then emptied and TEXT typed again.
enter_line() {
    local probe=$1 title=$2 text=$3 window
    window=$(wait_for_window "$title")
    for _ in 1 2 3 4 5; do
        xtool xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
        # Wine's edit fields take no Ctrl+A: the text is selected from its
        # end to its start.
        xtool xdotool key End shift+Home BackSpace
        xtool xdotool type --delay 50 "$text"
        sleep 0.2
        if window_texts "$probe" "$title" | grep -qFx "Edit"$'\t'"$text"; then
            xtool xdotool key Return
            return 0
        fi
        sleep 0.5
    done
    fail "the field of \"$title\" does not take \"$text\": $(window_texts "$probe" "$title")"
}

# window_texts PROBE TITLE: the controls of the window titled TITLE, one per
# line ("class<TAB>text"), as Windows has them.
window_texts() {
    "$wine" "$1" texts "$2" | tr -d '\r'
}

# close_program PROBE TITLE PID: asks the window titled TITLE to close, as
# its close button does, until the program PID (started with & by this
# shell) has ended, for up to 30 s; returns the program's exit status. (A
# window that has only just appeared may miss the first request.)
close_program() {
    local probe=$1 title=$2 pid=$3
    for _ in $(seq 30); do
        "$wine" "$probe" close "$title" || true
        for _ in $(seq 10); do
            kill -0 "$pid" 2>/dev/null || { wait "$pid"; return; }
            sleep 0.1
        done
    done
    fail "the program did not end when its window was closed"
}

# windows_path FILE: the Windows (Wine) name of a Linux file.
windows_path() {
    printf 'Z:%s' "$(realpath -m "$1" | tr '/' '\\')"
}

# numbered_pdf FILE COUNT: a PDF of COUNT pages, page n showing "Page n" in
# Helvetica above a black band across its lower third (which shows in a
# thumbnail of the page, where the text is a few grey pixels). Written without a cross-reference table, which qpdf rebuilds.
numbered_pdf() {
    local file=$1 count=$2 n kids=""
    for n in $(seq "$count"); do
        kids+="$((n + 3)) 0 R "
    done
    {
        printf '%%PDF-1.4\n'
        printf '1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n'
        printf '2 0 obj << /Type /Pages /Kids [%s] /Count %d >> endobj\n' "$kids" "$count"
        printf '3 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n'
        for n in $(seq "$count"); do
            printf '%d 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] ' $((n + 3))
            printf '/Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R >> endobj\n' $((count + n + 3))
        done
        for n in $(seq "$count"); do
            local content="0 g 0 0 612 264 re f BT /F1 48 Tf 72 600 Td (Page $n) Tj ET"
            printf '%d 0 obj << /Length %d >> stream\n%s\nendstream endobj\n' $((count + n + 3)) ${#content} "$content"
        done
        printf 'trailer << /Root 1 0 R /Size %d >>\n%%%%EOF\n' $((2 * count + 4))
    } >"$file.raw"
    qpdf "$file.raw" "$file" 2>/dev/null || [ $? -eq 3 ]
    rm -f "$file.raw"
}

# page_numbers FILE [PASSWORD]: the numbers the pages of FILE show, in page
# order, on one line.
page_numbers() {
    local file=$1 password=${2:-} count n numbers=()
    count=$(qpdf --password="$password" --show-npages "$file")
    for n in $(seq "$count"); do
        numbers+=("$(qpdf --password="$password" --qdf --empty --pages "$file" --password="$password" "$n" -- - |
            grep -a -o '(Page [0-9]*)' | tr -dc '0-9')")
    done
    echo "${numbers[*]}"
}

# pixels_in WINDOW X Y WIDTH HEIGHT CONDITION: how many pixels of that part
# of the window (X and Y from its top left corner) meet CONDITION, an
# ImageMagick -fx expression of r, g and b (0 to 1).
pixels_in() {
    local window=$1 left=$2 top=$3 width=$4 height=$5 condition=$6 X Y WIDTH HEIGHT SCREEN
    eval "$(xtool xdotool getwindowgeometry --shell "$window")"
    xtool import -window root -crop "${width}x${height}+$((X + left))+$((Y + top))" +repage png:- |
        convert png:- -fx "($condition) ? 1 : 0" -format '%[fx:round(mean * w * h)]' info:
}
