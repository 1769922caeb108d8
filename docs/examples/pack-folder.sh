#!/bin/sh
# Packs the files of a folder into a pack archive (*.vyn) that a game adds
# with PACKFILE or PACKAUTO.
#
# Usage: sh pack-folder.sh [--subfolders] [--data-only] FOLDER ARCHIVE
#   --subfolders  also pack the files of every sub-folder, named with '\'
#                 between the folder names (icons\dot.png)
#   --data-only   write the files' data blocks only, without the header and
#                 the directory (no game can read that as an archive)
#
# Layout (numbers 32-bit little-endian): 36 zero bytes and the number of
# entries; per entry 32 bytes of name (Shift-JIS, zero-filled), the offset of
# its data from the start of the archive and its size; then the data, each
# file padded with zeros to a multiple of 4 bytes, its size counting the
# padding. Files are packed in the order of their names with upper and lower
# case counting as equal, a sub-folder's files where the sub-folder's name
# comes. Needs only a POSIX shell, iconv and the usual command-line tools.
#
# Exit status: 0 packed, 1 nothing to pack or the archive not written,
# 2 a bad command line.

set -u

usage() {
    echo "usage: sh pack-folder.sh [--subfolders] [--data-only] FOLDER ARCHIVE" >&2
    exit 2
}

subfolders=0
data_only=0
while [ $# -gt 0 ]; do
    case $1 in
        --subfolders) subfolders=1 ;;
        --data-only) data_only=1 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
    shift
done
[ $# -eq 2 ] || usage
folder=$1
archive=$2
if [ ! -d "$folder" ]; then
    echo "pack-folder.sh: $folder is not a folder" >&2
    exit 1
fi

# Byte comparisons and the C locale's tools, whatever the user's locale is.
LC_ALL=C
export LC_ALL

work=$(mktemp -d) || exit 1
partial=""
trap 'rm -rf "$work"; [ -z "$partial" ] || rm -f "$partial"' EXIT
trap 'exit 1' HUP INT TERM
entries=$work/entries

# Writes $1 zero bytes.
zeros() {
    [ "$1" -eq 0 ] || dd if=/dev/zero bs="$1" count=1 2>/dev/null
}

# Writes the number $1 as 4 bytes, the lowest first.
number() {
    printf "\\$(printf %o $(($1 & 255)))\\$(printf %o $(($1 >> 8 & 255)))"
    printf "\\$(printf %o $(($1 >> 16 & 255)))\\$(printf %o $(($1 >> 24 & 255)))"
}

# Appends the files of one level of the folder to the entry list, one line
# each: the file's path relative to the folder, '/' between folder names.
# $1 is the level's path relative to the folder, empty for the folder itself.
collect() {
    level=$folder${1:+/$1}
    for path in "$level"/* "$level"/.[!.]* "$level"/..?*; do
        [ -e "$path" ] || continue
        name=${path##*/}
        case $name in
            *'
'*)
                echo "pack-folder.sh: left out, a line break in its name: $path" >&2
                continue ;;
        esac
        # Sorted as the player lists folders: upper-cased first, then as is.
        printf '%s/%s\n' "$(printf '%s' "$name" | tr a-z A-Z)" "$name"
    done | sort -t / -k 1,1 -k 2 | while IFS= read -r line; do
        name=${line#*/}
        relative=${1:+$1/}$name
        path=$folder/$relative
        if [ -d "$path" ]; then
            [ "$subfolders" -eq 0 ] || (collect "$relative")
        elif [ -e "$archive" ] && [ "$path" -ef "$archive" ]; then
            : # an earlier archive written into the folder does not pack itself
        elif [ ! -f "$path" ] || [ ! -r "$path" ]; then
            echo "pack-folder.sh: left out, not a readable file: $path" >&2
        else
            printf '%s\n' "$relative" >>"$entries"
        fi
    done
}

: >"$entries"
collect ""

# The entries' names as the archive holds them, and their padded sizes.
count=0
position=0
while IFS= read -r relative; do
    name=$(printf '%s' "$relative" | tr / '\\')
    shift_jis=$(printf '%s' "$name" | iconv -f UTF-8 -t CP932 2>/dev/null)
    if [ $? -ne 0 ] || [ "$(printf '%s' "$shift_jis" | iconv -f CP932 -t UTF-8)" != "$name" ]; then
        echo "pack-folder.sh: left out, no Shift-JIS spelling of its name: $relative" >&2
        continue
    fi
    length=$(($(printf '%s' "$shift_jis" | wc -c)))
    if [ "$length" -gt 32 ]; then
        echo "pack-folder.sh: left out, its name is longer than 32 bytes: $name" >&2
        continue
    fi
    size=$(wc -c <"$folder/$relative")
    size=$(((size + 3) / 4 * 4))
    count=$((count + 1))
    printf '%s\n' "$relative" >>"$work/packed"
    printf '%s\n' "$size" >>"$work/sizes"
    printf '%s' "$shift_jis" >"$work/name.$count"
    position=$((position + size))
done <"$entries"

if [ "$count" -eq 0 ]; then
    echo "pack-folder.sh: nothing to pack in $folder" >&2
    exit 1
fi
[ "$data_only" -eq 1 ] || position=$((position + 40 * (count + 1)))
if [ "$position" -gt 4294967295 ]; then
    echo "pack-folder.sh: the archive would pass 4 GiB, which its offsets cannot count" >&2
    exit 1
fi

# Written beside the archive first, so that a failure leaves no half archive.
partial=$archive.partial.$$
{
    if [ "$data_only" -eq 0 ]; then
        zeros 36
        number "$count"
        offset=$((40 * (count + 1)))
        index=0
        while IFS= read -r size; do
            index=$((index + 1))
            cat "$work/name.$index"
            zeros $((32 - $(wc -c <"$work/name.$index")))
            number "$offset"
            number "$size"
            offset=$((offset + size))
        done <"$work/sizes"
    fi
    paste -d / "$work/sizes" "$work/packed" | while IFS= read -r line; do
        size=${line%%/*}
        relative=${line#*/}
        cat "$folder/$relative" || exit 1
        zeros $((size - $(wc -c <"$folder/$relative")))
    done
} >"$partial" || {
    echo "pack-folder.sh: cannot write $archive" >&2
    exit 1
}
mv -f "$partial" "$archive" || exit 1
partial=""
echo "packed $count files into $archive"
