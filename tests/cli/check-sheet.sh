#!/bin/sh
# Usage: check-sheet.sh MOKUSAN_CALC OUTPUT_DIR
# The shop sheet as a phone and a desktop show it, in Debian's chromium
# (headless): no element reaches past the viewport at 360 and 1280 px, every
# angle setting's value and 寸勾配 reading is on the page with its tool, face,
# way and template page, and the file refers to nothing outside itself. Screenshots are left in OUTPUT_DIR.
# Exits 77 (skipped) without chromium.
set -u
calc=$1 out=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "chromium not found (Debian package chromium): skipped"
    exit 77
fi
mkdir -p "$out"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# chromium keeps a profile: in the scratch folder, not the test home.
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_CACHE_HOME="$work/.cache" XDG_DATA_HOME="$work/.local/share" LC_ALL=C.UTF-8

stool="21.8014 21.8014 21.8014 0 450 300 300 150"
# shellcheck disable=SC2086
"$calc" --sheet "$out/stool.html" stool $stool >/dev/null || fail "mokusan-calc --sheet stool exited $?"
# shellcheck disable=SC2086
"$calc" --details stool $stool >"$work/details" || fail "mokusan-calc --details stool exited $?"

sheet=$out/stool.html
grep -qiE '<script|<link|<iframe|<img|<object|@import|url\(|(src|href)=' "$sheet" &&
    fail "the sheet refers to something outside itself or runs a script"
grep -q '<svg' "$sheet" || fail "the sheet has no inline picture"

# Every angle of the details, its value and reading, is written on the sheet.
count=0
while IFS="$(printf '\t')" read -r key value unit slope meaning; do
    [ "$unit" = "度" ] || continue
    count=$((count + 1))
    grep -qF ">$value<" "$sheet" || fail "$key: $value is not on the sheet"
    [ "$slope" = "-" ] || grep -qF ">$slope<" "$sheet" || fail "$key: $slope is not on the sheet"
done <"$work/details"
[ "$count" -gt 0 ] || fail "the stool has no angle to set"

# Each setting names its tool, the face against it and the way, and its
# template's page; the layout steps point to pages of a named paper.
settings=$(grep -o 'class="setting"' "$sheet" | wc -l)
[ "$settings" -gt 0 ] || fail "the stool sheet has no setting"
for part in tool against way page; do
    n=$(grep -o "class=\"$part\"" "$sheet" | wc -l)
    [ "$n" -eq "$settings" ] || fail "$n of $settings settings have a $part"
done
grep -q '<li>型紙 p\. [0-9]' "$sheet" || fail "the layout steps do not point to template pages"
grep -qE 'ページは (A4|Letter) の型紙 PDF' "$sheet" || fail "the sheet does not say which paper its pages are of"

# A measuring page: the sheet itself runs nothing, so it is shown in a frame
# exactly as wide as the screen (headless chromium's own window is never
# narrower than 500 px), and the page around it names every element of it
# that reaches past that width.
escaped=$(sed 's/&/\&amp;/g; s/"/\&quot;/g' "$sheet")
probe() {
    cat <<PROBE
<!DOCTYPE html><html><body style="margin:0"><iframe id="f" style="border:0;width:$1px;height:800px" srcdoc="$escaped"></iframe>
<script>document.getElementById("f").addEventListener("load",()=>{const d=document.getElementById("f").contentDocument;
const w=d.documentElement.clientWidth;const bad=[];
for(const e of d.querySelectorAll("body *")){const r=e.getBoundingClientRect();
if(r.width>0&&(r.right>w+0.5||r.left<-0.5))bad.push(e.tagName+"."+e.getAttribute("class")+":"+Math.round(r.right));}
document.body.setAttribute("data-probe","width="+w+" scroll="+d.documentElement.scrollWidth+" over="+bad.join(","));});</script></body></html>
PROBE
}
for size in 360,800 1280,800; do
    width=${size%,*}
    "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" \
        --screenshot="$out/stool-$width.png" "file://$sheet" >/dev/null 2>&1 ||
        fail "chromium could not take the screenshot at $size"
    [ -s "$out/stool-$width.png" ] || fail "no screenshot at $size"
    probe "$width" >"$work/probe-$width.html"
    "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" --virtual-time-budget=2000 \
        --dump-dom "file://$work/probe-$width.html" 2>/dev/null >"$work/dom-$width.html"
    result=$(sed -n 's/.*data-probe="\([^"]*\)".*/\1/p' "$work/dom-$width.html")
    echo "$size: $result"
    case $result in
        "width=$width scroll=$width over=") ;;
        *) fail "at $size px: $result" ;;
    esac
done
# On paper: one or two A4 pages a job.
for job in "stool $stool" "stool-square 10 8 12 3 450 300 250 150 leg-section=square leg-size=40 through=yes" \
    "hopper 10 25 90 400 250 200 18 mitre" "hopper-bottom -10 -5 90 400 250 200 18 butt-long inside-bottom bottom=yes" \
    "leg 10 5 0 400" "box 15 4" "arc 2000 300" "cove 254 12.7 50.8 2"; do
    name=${job%% *}
    job="${name%%-*} ${job#* }"
    # shellcheck disable=SC2086
    "$calc" --sheet "$out/$name.pdf" $job >/dev/null || fail "mokusan-calc --sheet $name.pdf exited $?"
    pages=$(pdfinfo "$out/$name.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
    echo "$name.pdf: ${pages:-no} pages"
    case $pages in
        1 | 2) ;;
        *) fail "the $name sheet is ${pages:-no} pages, not one or two" ;;
    esac
done
[ "$failures" -eq 0 ] || exit 1
