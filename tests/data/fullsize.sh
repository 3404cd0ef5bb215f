#!/bin/sh
# The full-size data folder the start-up benchmark measures: made from the
# sample folder with its start-up tables at their capacities, accepted by
# the validator, and started by the program as far as its main menu
# without a message.
#   fullsize.sh SENDERAC PROGRAM SAMPLE_FOLDER OUTPUT_FOLDER
set -eu
senderac=$1 program=$2 sample=$3 out=$4
rm -rf "$out"
"$senderac" fill "$sample" "$out"
"$senderac" validate "$out"
# Lines of the tables that must be full: file and capacity.
for table in lugar:255 cas/carreran:350 cas/carrenue:200 cas/materiasp:103 cas/fp:170 cas/fp2:170 \
             cas/certifica:250 cas/profesio:250 lu1:1100 lu2:1100 lu3:1100 comarcasm:200; do
  file=${table%%:*} capacity=${table##*:}
  lines=$(wc -l < "$out/$file")
  if [ "$lines" -ne "$capacity" ]; then
    echo "$file: $lines lines, its table holds $capacity"
    exit 1
  fi
done
log="$out.messages" stamp="$out.stamp"
rm -f "$log" "$stamp"
QT_QPA_PLATFORM=offscreen SENDERA_MESSAGE_LOG="$log" SENDERA_QUIT_AT_MAIN_MENU="$stamp" \
  "$program" --data-folder "$out"
if [ -s "$log" ]; then
  echo "the program's messages with the full-size folder:"
  cat "$log"
  exit 1
fi
if [ ! -s "$stamp" ]; then
  echo "the program never showed its main menu with the full-size folder"
  exit 1
fi
