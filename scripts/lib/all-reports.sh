# Shared by the scripts that run every project report with every section:
# source it after setting repo to the checkout's root.

# The project report kinds: "kind|name|on key|sections key|family".
cvx_report_kinds() {
  grep -oE '\{[0-9]+, "[A-Z]{4}", "[^"]*", [0-9]+, "[A-Za-z]*", "[A-Za-z]*", k[A-Za-z]+\}' \
      "$repo/options/report_kinds.cpp" |
    sed -E 's/\{([0-9]+), "[A-Z]{4}", "([^"]*)", [0-9]+, "([A-Za-z]*)", "([A-Za-z]*)", k([A-Za-z]+)\}/\1|\2|\3|\4|\5/' |
    awk -F"|" '$1 >= 3 && $1 <= 53'
}

# The [Reports] section of a project file that turns every project report
# and every section on, with the fullest form of the reports that have one.
cvx_all_reports_section() {
  printf '[Reports]\n'
  cvx_report_kinds | while IFS='|' read -r _ _ on sections _; do
    echo "$on=1"
    [ -z "$sections" ] || echo "$sections=18446744073709551615"
  done
  printf 'TotalsDetails=1\nModuleTotalsDetails=1\nClassIndexRepeatMembers=1\n'
  printf 'CallTreeReportComplete=1\nReverseCallTreeReportComplete=1\n'
}
