# The five tick settings both comparisons of two veldrana-sim builds run (sourced by
# scripts/compare-sim-model.sh and scripts/compare-sim-outputs.sh): the percent timer at full,
# part and a small share; both directions; a reversal and a change of the percent timer
# part-way. Sets the array tick_settings for a run of $1 ticks.
# shellcheck shell=bash
tick_settings_for() {
    local ticks=$1
    # shellcheck disable=SC2034  # read by the script that sources this one
    tick_settings=(
        "--percent 100 --direction ccw"
        "--percent 60 --direction ccw"
        "--percent 30 --direction cw"
        "--percent 12.5 --direction cw"
        "--percent 80 --direction ccw --change $((ticks / 3)):direction=cw --change $((ticks * 2 / 3)):percent=45"
    )
}
