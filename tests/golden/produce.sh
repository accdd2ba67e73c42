#!/usr/bin/env bash
# Runs every command of commands.txt with the given halfplane, each in a
# fresh empty directory, and writes what it produced under DEST/<id>/:
#   status            the exit status
#   stdout, stderr    as written (left out when empty)
#   FILE              every text file the command wrote, as written
#   FILE.sha256       for a bitmap (.bmp) or PNG (.png): its sha256
#   FILE.pages        for a PDF: its page count and the sha256 of each page
#                     rendered by `pdftoppm -r 50 -png` (the PDF bytes carry
#                     a creation date)
# The command's directory is written @OUT@ and this directory @GOLDEN@ in
# everything stored, so that nothing depends on where it ran.
#
# usage: produce.sh PATH-TO-HALFPLANE DEST   (DEST must not exist)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ $# -ne 2 ]; then
  echo "usage: $0 PATH-TO-HALFPLANE DEST" >&2
  exit 2
fi
if [ ! -x "$1" ] || [ -d "$1" ]; then
  echo "$0: '$1' is not an executable file" >&2
  exit 2
fi
hp="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [ -e "$2" ]; then
  echo "$0: '$2' already exists" >&2
  exit 2
fi
for tool in pdftoppm pdfinfo sha256sum timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: '$tool' is needed (pdftoppm and pdfinfo are in poppler-utils; see scripts/install-deps.sh)" >&2
    exit 2
  fi
done
mkdir -p "$2"
dest="$(cd "$2" && pwd)"

work=$(mktemp -d "${TMPDIR:-/tmp}/halfplane-golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A fixed environment: the locale, the headless Qt platform and a private
# runtime directory, so that neither the caller's settings nor Qt's
# complaints about them reach the outputs.
run_env=(env -i "PATH=$PATH" "HOME=${HOME:-$work}" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
         "XDG_RUNTIME_DIR=$work/runtime")
[ -n "${LD_LIBRARY_PATH:-}" ] && run_env+=("LD_LIBRARY_PATH=$LD_LIBRARY_PATH")

# A literal string as a sed pattern.
sed_literal() { printf '%s' "$1" | sed 's/[]\/$*.^[]/\\&/g'; }

# Copies $1 to $2 with the run's paths put back as placeholders.
store_text() {
  sed -e "s/$(sed_literal "$out")/@OUT@/g" -e "s/$(sed_literal "$here")/@GOLDEN@/g" "$1" >"$2"
}

store_pdf() {
  local pdf=$1 target=$2 pages pages_dir="$work/pages"
  rm -rf "$pages_dir"
  mkdir "$pages_dir"
  if ! pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p') || [ -z "$pages" ]; then
    echo "not a readable PDF" >"$target"
    return
  fi
  {
    echo "pages $pages"
    if pdftoppm -r 50 -png "$pdf" "$pages_dir/page" 2>/dev/null; then
      # page-1.png ... or page-01.png ...: pdftoppm pads the numbers, so
      # the glob's order is the page order.
      local n=0 png
      for png in "$pages_dir"/page-*.png; do
        [ -e "$png" ] || break
        n=$((n + 1))
        echo "page $n $(sha256sum <"$png" | cut -d' ' -f1)"
      done
    else
      echo "pdftoppm failed"
    fi
  } >"$target"
}

declare -A seen=()
count=0
while IFS= read -r line || [ -n "$line" ]; do
  [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
  read -r id rest <<<"$line"
  if [[ ! $id =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]]; then
    echo "$0: bad command id '$id' in commands.txt" >&2
    exit 2
  fi
  if [ -n "${seen[$id]:-}" ]; then
    echo "$0: command id '$id' given twice in commands.txt" >&2
    exit 2
  fi
  seen[$id]=1

  out="$work/out/$id"
  mkdir -p "$out"
  words=()
  read -r -a words <<<"$rest" || true
  args=()
  stdin=/dev/null
  for w in ${words[@]+"${words[@]}"}; do
    w=${w//@OUT@/$out}
    w=${w//@GOLDEN@/$here}
    if [[ $w == '<'* ]]; then stdin=${w#<}; else args+=("$w"); fi
  done

  status=0
  (cd "$out" && exec "${run_env[@]}" timeout 120 "$hp" ${args[@]+"${args[@]}"} <"$stdin" \
     >"$work/stdout" 2>"$work/stderr") || status=$?

  target="$dest/$id"
  mkdir "$target"
  echo "$status" >"$target/status"
  for stream in stdout stderr; do
    if [ -s "$work/$stream" ]; then store_text "$work/$stream" "$target/$stream"; fi
  done
  while IFS= read -r -d '' file; do
    rel=${file#"$out"/}
    case $rel in
      status | stdout | stderr | *.sha256 | *.pages)
        echo "$0: $id: an output file named '$rel' would clash with the stored form" >&2
        exit 2 ;;
    esac
    mkdir -p "$(dirname "$target/$rel")"
    case $rel in
      *.bmp | *.png) sha256sum <"$file" | cut -d' ' -f1 >"$target/$rel.sha256" ;;
      *.pdf) store_pdf "$file" "$target/$rel.pages" ;;
      *) store_text "$file" "$target/$rel" ;;
    esac
  done < <(find "$out" -mindepth 1 \( -type f -o -type l \) -print0 | sort -z)
  count=$((count + 1))
done <"$here/commands.txt"

echo "$count commands run"
