# Exports the sanitizer settings of options.env into the shell that sources this file.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  export "${line//@here@/$here}"
done <"$here/options.env"
