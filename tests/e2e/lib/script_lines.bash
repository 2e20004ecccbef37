# Script lines that many end-to-end tests begin with, printed on standard
# output so that a test writes them before its own lines:
#   { connect_lines; start_lines 1; cat <<'SCRIPT' ... SCRIPT } >"$work/x.txt"

# Connects the link once Connect/Disconnect is enabled (3.5 s after the
# start): the port window's Connect, then 1.5 s for the first frames.
connect_lines() {
  printf 'wait 3500\nclick Log.ActiveDesactiveRS232\nclick ConfigurationRS232.Command1\nwait 1500\n'
}

# Starts LE-N from the LE table: selects its row, clicks its Start cell and
# answers the start-up test box "normal".
start_lines() {
  local i=$(($1 - 1))
  printf 'click Log.Label26(%d)\nclick Log.Label27(%d)\nclick BoiteStartTest.CmdNormal\n' "$i" "$i"
}
