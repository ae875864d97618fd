#!/usr/bin/env bash
# The comparison of two veldrana-sim runs must catch what it is there to catch: any change in
# a state column, a run cut short, and a geometry value beyond its bound.
# Usage: sim_csv_compare_test.sh SCRATCH_DIR
set -euo pipefail
compare=$(dirname "$0")/../../scripts/sim-csv-compare.py
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch"

header=tick,relative_time,end_angle,middle_angle,first_angle,middle_latch,first_latch,direction,first_x,first_y,middle_x,middle_y,end_x,end_y,tip_x,tip_y,span1_heading,span2_heading,span3_heading,middle_misalignment,first_misalignment
row1=1,0.3,0,0,0,0,0,1,1,0,2,0,3,0,3.5,0,0,0,0,0,0
row2=2,0.6,0.05,0,0,0,0,1,1,0,2,0,2.9999988,0.0026179924,3.4999986,0.0030543245,0,0,0.05,0.05,0
printf '%s\n' "$header" "$row1" "$row2" >"$scratch/reference.csv"

# name | expected exit status | bounds | the other run's second row ("-" leaves it out)
cases=(
    "identical, CR LF line ends|0||$row2"
    "latch differs|1||${row2/,0,0,1,1,0,/,1,0,1,1,0,}"
    "relative time differs in its last digit|1||${row2/0.6,/0.6000000000000001,}"
    "end_x one ulp apart, no bound|0||${row2/2.9999988,/2.9999988000000006,}"
    "end_x one ulp apart, bound 1 ulp|0|--max-ulps *_x=1|${row2/2.9999988,/2.9999988000000006,}"
    "end_x one ulp apart, bound 0 ulps|1|--max-ulps *_x=0|${row2/2.9999988,/2.9999988000000006,}"
    "misalignment beyond its absolute bound|1|--max-abs *_misalignment=1e-13|${row2/0.05,0.05,0/0.05,0.0500000000002,0}"
    "a row missing|2||-"
    "a bound on no column|2|--max-ulps nothing=1|$row2"
    "a bound without its number|2|--max-ulps *_x|$row2"
)
failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name expected bound other <<<"$entry"
    if [ "$other" = "-" ]; then
        printf '%s\r\n' "$header" "$row1" >"$scratch/other.csv"
    else
        printf '%s\r\n' "$header" "$row1" "$other" >"$scratch/other.csv"
    fi
    read -r -a bounds <<<"$bound"
    status=0
    python3 "$compare" "$scratch/reference.csv" "$scratch/other.csv" "${bounds[@]}" \
        >"$scratch/out.txt" 2>&1 || status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL: $name: exit status $status, expected $expected" >&2
        cat "$scratch/out.txt" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "comparison: ${#cases[@]} cases as expected"
