# bash completion for the Halvo AVI Player's programs. Sub-commands, options and option values
# are read from the program's own --help, so they never fall behind the program.
_halvo_complete() {
  local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local commands command=() help i
  commands=$("$program" --help 2>/dev/null | sed -n '/^Subcommands:/,/^$/s/^  \([^ ]\+\).*/\1/p')
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ -n $commands && $'\n'$commands$'\n' == *$'\n'${COMP_WORDS[i]}$'\n'* ]]; then
      command=("${COMP_WORDS[i]}")
      break
    fi
  done
  help=$("$program" "${command[@]}" --help 2>/dev/null)

  # An option with a fixed set of values ("--format TEXT:{jpg,png,bmp}") offers them.
  if [[ $prev == --* ]]; then
    local values
    values=$(sed -n "s/^  ${prev}[^ ]* [A-Z]*:{\([^}]*\)}.*/\1/p" <<<"$help" | tr ',' ' ')
    if [[ -n $values ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
      return
    fi
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(sed -n 's/^  \(-[^ ]\+\).*/\1/p' <<<"$help" | tr ',' ' ')" -- "$cur")
  elif [[ -n $commands && ${#command[@]} -eq 0 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
  else
    compopt -o default
    COMPREPLY=()
  fi
}
complete -F _halvo_complete halvo-player halvo-clipinfo halvo-motion halvo-snapshot halvo-export halvo-settings
