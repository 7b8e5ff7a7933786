// The shells' completion of periodix: the command words, each word's options, and for an option's
// value or a FILE what Completion says.

#include "package/docs.h"

#include <QRegularExpression>
#include <algorithm>

namespace periodix::docs {

namespace {

// QCommandLineOption keeps its names without dashes, so the dashes are put back here: one for a
// single-letter name, two for a longer one. The names "h" and "help" give "-h" and "--help". The
// order of declaration is kept, and both shells' scripts match on exactly these spellings.
QStringList optionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return names;
}

// One flat list, option after option, with every spelling as a word of its own, ready to be joined
// with spaces for compgen -W.
QStringList allNames(const QList<QCommandLineOption>& options) {
    QStringList names;
    for (const QCommandLineOption& option : options)
        names << optionNames(option);
    return names;
}

// An option takes a value exactly when it was declared with a value name. The bash script needs
// these names to know which words are followed by a value and so must not be counted as arguments.
QStringList valueOptionNames(const QList<QCommandLineOption>& options) {
    QStringList names;
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty())
            names << optionNames(option);
    return names;
}

// What bash does to complete `what`.
QString bashAction(const Completion& what) {
    // Each action is one shell command that goes into a case branch. With the values csv and txt,
    // Files gives _filedir '@(csv|txt)', and without values it offers files of every kind. Words
    // are joined by spaces inside single quotes, so a value must hold neither a space nor a single
    // quote.
    switch (what.kind) {
    case Completion::Kind::Files:
        return what.values.isEmpty()
                   ? QStringLiteral("_filedir")
                   : QStringLiteral("_filedir '@(%1)'").arg(what.values.join(QLatin1Char('|')));
    case Completion::Kind::Words:
        return QStringLiteral("COMPREPLY=($(compgen -W '%1' -- \"$cur\"))")
            .arg(what.values.join(QLatin1Char(' ')));
    // The list stands in double quotes here, unlike that of Words, so that bash runs
    // _periodix_listed_dates when the user completes and puts its dates after the fixed words.
    case Completion::Kind::ListedDates:
        return QStringLiteral(
                   "COMPREPLY=($(compgen -W \"%1 $(_periodix_listed_dates)\" -- \"$cur\"))")
            .arg(what.values.join(QLatin1Char(' ')));
    case Completion::Kind::Nothing:
        break;
    }
    // The shell's command that does nothing. An empty string would leave a branch of the form
    // "--name) ; return ;;", which bash rejects as a syntax error.
    return QStringLiteral(":");
}

// The short form of a description for zsh's list: up to its first semicolon, bracket or full
// stop, quoted for a single-quoted option of _arguments.
QString zshDescription(const QString& text) {
    // A semicolon or full stop counts only with a space after it, or a full stop at the very end,
    // so "1.5" is not cut.
    static const QRegularExpression end(QStringLiteral("(; | \\(|\\. |\\.$|\\n)"));
    // Without a match indexOf gives -1, and left(-1) returns the whole text.
    QString shown = text.left(text.indexOf(end));
    // A single quote cannot be escaped inside a single-quoted string, so it becomes: close the
    // string, an escaped quote, open it again. Brackets get a backslash because the text ends up
    // between [ and ] in an option's specification.
    shown.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    shown.replace(QLatin1Char('['), QStringLiteral("\\["));
    shown.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    return shown;
}

// The action is the last field of an _arguments specification and lands inside that
// specification's single quotes. The file pattern is therefore put in double quotes. Its (-.)
// keeps regular files, links to them included.
QString zshAction(const Completion& what) {
    switch (what.kind) {
    case Completion::Kind::Files:
        return what.values.isEmpty() ? QStringLiteral("_files")
                                     : QStringLiteral("_files -g \"*.(%1)(-.)\"")
                                           .arg(what.values.join(QLatin1Char('|')));
    case Completion::Kind::Words:
        return QStringLiteral("(%1)").arg(what.values.join(QLatin1Char(' ')));
    case Completion::Kind::ListedDates:
        // Evaluated, so that _arguments adds no options of its own to the words.
        return QStringLiteral("{_periodix_listed_dates %1}")
            .arg(what.values.join(QLatin1Char(' ')));
    case Completion::Kind::Nothing:
        break;
    }
    // For _arguments a single space means that a value is needed here but none can be suggested.
    // The space must stay.
    return QStringLiteral(" ");
}

// One option as _arguments takes it; -h and --help also end the line's completion.
QString zshOptionArgument(const QCommandLineOption& option, bool exclusive) {
    const QStringList names = optionNames(option);
    QString described;
    // "(- *)" excludes all other options and all arguments once this option is on the line.
    // Otherwise the spellings of one option exclude each other, so that --help is not offered
    // after -h; an option with one name needs no such list.
    if (exclusive)
        described = QStringLiteral("'(- *)'");
    else if (names.size() > 1)
        described = QStringLiteral("'(%1)'").arg(names.join(QLatin1Char(' ')));
    // The braces stay outside the quotes, as the shell has to expand them into one specification
    // per name.
    described +=
        names.size() > 1 ? QStringLiteral("{%1}").arg(names.join(QLatin1Char(','))) : names[0];
    QString rest = QStringLiteral("[%1]").arg(zshDescription(option.description()));
    // The "=" lets the value follow either as the next word or after an equals sign in the same
    // word.
    if (!option.valueName().isEmpty())
        rest = QStringLiteral("=") + rest + QLatin1Char(':') + option.valueName() +
               QLatin1Char(':') + zshAction(completionOf(option));
    return described + QLatin1Char('\'') + rest + QLatin1Char('\'');
}

// The names are compared without dashes, as QCommandLineOption keeps them.
bool endsTheLine(const QCommandLineOption& option) {
    return option.names().contains(QLatin1String("help")) ||
           option.names().contains(QLatin1String("version"));
}

// Gives a whole _arguments call that sets ret to 0 when it finds something. The first line carries
// no indent, since the caller has already placed it; the lines after it are indented by `indent`
// and four more spaces.
QString zshArguments(const CommandDoc& command, const QString& indent) {
    QStringList arguments;
    for (const QCommandLineOption& option : command.options)
        arguments << zshOptionArgument(option, endsTheLine(option));
    // _arguments counts arguments from 1, so argument 0 gets the number 1: '1:file:_files' for an
    // argument named FILE that takes any file.
    for (qsizetype i = 0; i < command.arguments.size(); ++i) {
        const cli::Argument& argument = command.arguments[i];
        arguments << QStringLiteral("'%1:%2:%3'")
                         .arg(i + 1)
                         .arg(argument.name.toLower(), zshAction(completionOf(argument)));
    }
    return QStringLiteral("_arguments -s : \\\n") + indent + QStringLiteral("    ") +
           arguments.join(QStringLiteral(" \\\n") + indent + QStringLiteral("    ")) +
           QStringLiteral(" && ret=0");
}

// "name:what it does" for _describe, quoted.
QString zshWord(const QString& name, const QString& text) {
    // _describe splits the word from its description at the colon. The single quotes make the pair
    // one element of the array, even with spaces in the description.
    return QStringLiteral("'%1:%2'").arg(name, zshDescription(text));
}

// The word after the group's: "import" of "holidays import".
QString groupWord(const CommandDoc& command) {
    // Everything after the first space. A name without a space gives an empty string, so callers
    // first make sure that the command belongs to a group.
    return command.name.section(QLatin1Char(' '), 1);
}

// The group a command is a word of ("holidays" for "holidays import"), or nullptr.
const CommandDoc* groupOf(const ProgramDoc& program, const CommandDoc& command) {
    // The space after the group's name is part of the test: "holidays" matches "holidays import"
    // but neither "holidays" itself nor a longer word that begins the same way. The pointer
    // returned is to an element of program.groups and lives no longer than that.
    for (const CommandDoc& group : program.groups)
        if (command.name.startsWith(group.name + QLatin1Char(' ')))
            return &group;
    return nullptr;
}

// The words of a group, in order.
QStringList groupWords(const ProgramDoc& program, const CommandDoc& group) {
    QStringList words;
    // Groups are told apart by address, so `group` must be the element of program.groups itself; a
    // copy would match no command and give an empty list.
    for (const CommandDoc& command : program.commands)
        if (groupOf(program, command) == &group)
            words << groupWord(command);
    return words;
}

} // namespace

// Works from the inside out: first the branches for the groups, then one branch per command, and
// last the script that holds them. In the script, the first case turns a group's two words into
// one command name, and the second looks up that name. All script text is matched to the
// placeholders by number.
QString bashCompletion(const ProgramDoc& program) {
    QString helpCases;
    QString groupCases;
    for (const CommandDoc& group : program.groups) {
        const QString words = groupWords(program, group).join(QLatin1Char(' '));
        // Continues the "if ((cword == 2))" of the help branch, so it begins with elif and leaves
        // the closing fi to the script below. In "periodix help holidays", the word after holidays
        // is number 3 and words[2] is the group.
        helpCases +=
            QStringLiteral("            elif ((cword == 3)) && [[ ${words[2]} == %1 ]]; then\n"
                           "                COMPREPLY=($(compgen -W '%2' -- \"$cur\"))\n")
                .arg(group.name, words);
        // At word 2 the group's own options or words are offered and completion ends. Beyond it,
        // "periodix holidays import x" sets command to "holidays import" and first to 3, so that x
        // is argument 0 of the command.
        groupCases +=
            QStringLiteral("        %1)\n"
                           "            if ((cword == 2)); then\n"
                           "                if [[ $cur == -* ]]; then\n"
                           "                    COMPREPLY=($(compgen -W '%2' -- \"$cur\"))\n"
                           "                else\n"
                           "                    COMPREPLY=($(compgen -W '%3' -- \"$cur\"))\n"
                           "                fi\n"
                           "                return\n"
                           "            fi\n"
                           "            command=\"%1 ${words[2]}\"\n"
                           "            first=3\n"
                           "            ;;\n")
                .arg(group.name, allNames(group.options).join(QLatin1Char(' ')), words);
    }
    // The words offered after help: all but help itself. The lookahead rejects only the exact
    // word, so a longer word beginning with "help" would stay.
    const QStringList topWords =
        QStringList(program.words).filter(QRegularExpression(QStringLiteral("^(?!help$)")));

    QString cases;
    for (const CommandDoc& command : program.commands) {
        // The quotes are needed because the name of a group's command holds a space.
        cases += QStringLiteral("        '%1')\n").arg(command.name);
        QString values;
        // When the word before the cursor is one of these options, its value is completed and
        // nothing else is offered. The spellings of an option share one branch, as in
        // "-f|--folder)".
        for (const QCommandLineOption& option : command.options)
            if (!option.valueName().isEmpty())
                values += QStringLiteral("                %1) %2; return ;;\n")
                              .arg(optionNames(option).join(QLatin1Char('|')),
                                   bashAction(completionOf(option)));
        if (!values.isEmpty())
            cases += QStringLiteral("            case $prev in\n%1            esac\n").arg(values);
        // _init_completion -s splits "--name=value" into prev and cur and sets split to true,
        // which then runs as a command. This has to come after the case on $prev, which completes
        // the value; a split word that got through it has nothing to offer.
        cases += QStringLiteral("            $split && return\n"
                                "            if [[ $cur == -* ]]; then\n"
                                "                COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                                "                return\n"
                                "            fi\n")
                     .arg(allNames(command.options).join(QLatin1Char(' ')));
        QString arguments;
        // The position is the argument's index even when an earlier argument has nothing to
        // complete and gets no branch. With argument 0 left out, argument 1 still has the label 1.
        for (qsizetype i = 0; i < command.arguments.size(); ++i) {
            const Completion what = completionOf(command.arguments[i]);
            if (what.kind != Completion::Kind::Nothing)
                arguments +=
                    QStringLiteral("                %1) %2 ;;\n").arg(i).arg(bashAction(what));
        }
        // _periodix_position reads `valued` and `first` from the function that calls it, so
        // `valued` must be set before the call. If --folder is in it, "periodix word --folder dir
        // a" followed by the cursor gives position 1: the option and dir are passed over and only
        // a is counted.
        if (!arguments.isEmpty())
            cases +=
                QStringLiteral("            local valued='%1'\n"
                               "            case $(_periodix_position) in\n%2            esac\n")
                    .arg(valueOptionNames(command.options).join(QLatin1Char(' ')), arguments);
        cases += QStringLiteral("            ;;\n");
    }

    // The six placeholders are filled by one arg call, so a percent sign in an inserted piece is
    // not taken for a placeholder. A percent sign followed by a digit anywhere in this shell text
    // would be. To list the dates, the script runs the program named on the line, drops its errors
    // and keeps the first field of each line that has the shape of a date. A leading ~ is replaced
    // by hand, as the words reach the function unexpanded.
    return QStringLiteral(
               "# bash completion for periodix                             -*- shell-script -*-\n"
               "# Made at build time from the declarations of the program's command words.\n"
               "\n"
               "# Which argument of its command the word being completed is, from 0: options and\n"
               "# their values are not counted.\n"
               "_periodix_position()\n"
               "{\n"
               "    local i position=0\n"
               "    for ((i = first; i < cword; i++)); do\n"
               "        if [[ \" $valued \" == *\" ${words[i]} \"* ]]; then\n"
               "            ((i++))\n"
               "        elif [[ ${words[i]} != -* ]]; then\n"
               "            ((position++))\n"
               "        fi\n"
               "    done\n"
               "    echo $position\n"
               "}\n"
               "\n"
               "# The dates of the holiday list the line works on, as \"holidays list\" shows "
               "them\n"
               "# with the line's --folder and --holidays.\n"
               "_periodix_listed_dates()\n"
               "{\n"
               "    local i options=()\n"
               "    for ((i = 1; i < cword; i++)); do\n"
               "        case ${words[i]} in\n"
               "            --folder | --holidays)\n"
               "                options+=(\"${words[i]}\" \"${words[i + 1]/#\\~/$HOME}\")\n"
               "                ((i++))\n"
               "                ;;\n"
               "            --folder=* | --holidays=*)\n"
               "                options+=(\"${words[i]/=\\~/=$HOME}\")\n"
               "                ;;\n"
               "        esac\n"
               "    done\n"
               "    \"${words[0]}\" holidays list \"${options[@]}\" 2>/dev/null |\n"
               "        while read -r date _; do\n"
               "            [[ $date == [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] ]] && echo "
               "\"$date\"\n"
               "        done\n"
               "}\n"
               "\n"
               "_periodix()\n"
               "{\n"
               "    local cur prev words cword split\n"
               "    _init_completion -s || return\n"
               "\n"
               "    if ((cword == 1)); then\n"
               "        if [[ $cur == -* ]]; then\n"
               "            COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
               "        else\n"
               "            COMPREPLY=($(compgen -W '%2' -- \"$cur\"))\n"
               "        fi\n"
               "        return\n"
               "    fi\n"
               "\n"
               "    # The command the line is in, and where its own arguments start.\n"
               "    local command=${words[1]} first=2\n"
               "    case $command in\n"
               "        help)\n"
               "            if ((cword == 2)); then\n"
               "                COMPREPLY=($(compgen -W '%3' -- \"$cur\"))\n"
               "%4"
               "            fi\n"
               "            return\n"
               "            ;;\n"
               "%5"
               "    esac\n"
               "\n"
               "    case $command in\n"
               "%6"
               "    esac\n"
               "} &&\n"
               "    complete -F _periodix periodix\n"
               "\n"
               "# ex: filetype=sh\n")
        .arg(allNames(program.start.options).join(QLatin1Char(' ')),
             program.words.join(QLatin1Char(' ')), topWords.join(QLatin1Char(' ')), helpCases,
             groupCases, cases);
}

// The script has two stages: _arguments handles the options before the command word, then hands
// over in the state `command` or `argument`. In the second state a case on the word calls the
// command's own _arguments, directly or through its group's branch.
QString zshCompletion(const ProgramDoc& program) {
    QStringList startArguments;
    for (const QCommandLineOption& option : program.start.options)
        startArguments << zshOptionArgument(option, endsTheLine(option));

    // Rows of the general help that belong to a group are left out below, as the group gets a
    // single entry with its own summary.
    const auto isGroup = [&](const QString& word) {
        return std::any_of(program.groups.begin(), program.groups.end(),
                           [&](const CommandDoc& group) { return group.name == word; });
    };
    // Must hold at least two entries by the time the groups go in, as the first group is inserted
    // at index 2, the next at 3 and so on.
    QStringList words;
    for (const cli::HelpRow& row : program.overview.rows) {
        const QString word = row.name.section(QLatin1Char(' '), 0, 0);
        if (isGroup(word))
            continue;
        // Rows with the same first word give one entry, described by the first of them. The quote
        // before and the colon after make this a test for the whole word, so "count" is not found
        // inside "recount".
        if (!words.join(QLatin1Char(' ')).contains(QLatin1Char('\'') + word + QLatin1Char(':')))
            words << zshWord(word, row.text);
    }
    // After count and shift, in their order.
    for (qsizetype i = 0; i < program.groups.size(); ++i)
        words.insert(2 + i, zshWord(program.groups[i].name, program.groups[i].summary));

    QString groupLists;
    QString helpCases;
    QString groupCases;
    for (const CommandDoc& group : program.groups) {
        QStringList described;
        QString cases;
        for (const CommandDoc& command : program.commands) {
            if (groupOf(program, command) != &group)
                continue;
            // The general help's line for the word says it shortest.
            QString said = command.summary;
            // Compares the first two words of the row, so "holidays import FILE" matches "holidays
            // import". If several rows match, the last one is used; if none does, the summary
            // stays.
            for (const cli::HelpRow& row : program.overview.rows)
                if (row.name.section(QLatin1Char(' '), 0, 1) == command.name)
                    said = row.text;
            described << zshWord(groupWord(command), said);
            // The label is only the second word, because the group's branch has shifted the first
            // away before this case is reached.
            cases += QStringLiteral("                    %1)\n                        %2\n"
                                    "                        ;;\n")
                         .arg(groupWord(command), zshArguments(command, QString(24, u' ')));
        }
        // The group's name becomes part of a shell variable, such as holidays_words, so it may
        // hold only letters, digits and underscores. _describe is given the array by this name in
        // the help branch and in the group's branch, which is why the lists stand near the top of
        // the script.
        groupLists += QStringLiteral("local -a %1_words=(%2)\n")
                          .arg(group.name, described.join(QLatin1Char(' ')));
        helpCases += QStringLiteral("            elif (( CURRENT == 3 )) && [[ $words[2] == %1 ]]; "
                                    "then\n"
                                    "                _describe -t commands 'word of %1' %1_words "
                                    "&& ret=0\n")
                         .arg(group.name);
        // Here words begins at the group's word. For the x of "holidays import x" CURRENT is 3;
        // after the shift, words begins at import and CURRENT is 2, so the inner _arguments sees x
        // as its argument 1. Both must change together.
        groupCases += QStringLiteral("        %1)\n"
                                     "            if (( CURRENT == 2 )); then\n"
                                     "                _describe -t commands 'word of %1' %1_words "
                                     "&& ret=0\n"
                                     "            else\n"
                                     "                shift words\n"
                                     "                (( CURRENT-- ))\n"
                                     "                curcontext=${curcontext%:*}-$words[1]:\n"
                                     "                case $words[1] in\n"
                                     "%2"
                                     "                esac\n"
                                     "            fi\n"
                                     "            ;;\n")
                          .arg(group.name, cases);
    }
    QString topCases;
    // Commands of a group are left out here, as they already have their branches inside
    // groupCases.
    for (const CommandDoc& command : program.commands)
        if (!groupOf(program, command))
            topCases +=
                QStringLiteral("        %1)\n            %2\n            ;;\n")
                    .arg(command.name, zshArguments(command, QStringLiteral("            ")));

    // periodix_line is copied before _arguments runs, because '*::' cuts words down to the part
    // from the command word on, and the dates need --folder and --holidays from the whole line.
    // The loop over it starts at 2, as zsh counts from 1 and word 1 is the program. As in the bash
    // script, one arg call fills all the placeholders; zsh's own percent signs stay as they are
    // because no digit follows them.
    return QStringLiteral(
               "#compdef periodix\n"
               "# zsh completion for periodix, made at build time from the declarations of the\n"
               "# program's command words.\n"
               "\n"
               "local curcontext=$curcontext state line ret=1\n"
               "typeset -A opt_args\n"
               "# The whole line, for the holiday list it works on.\n"
               "local -a periodix_line=(\"${words[@]}\")\n"
               "\n"
               "# The given words and the dates of that list, as \"holidays list\" shows them with "
               "the\n"
               "# line's --folder and --holidays, evaluated as the line would be.\n"
               "(( $+functions[_periodix_listed_dates] )) ||\n"
               "_periodix_listed_dates() {\n"
               "    local -a options dates\n"
               "    local i\n"
               "    for (( i = 2; i <= $#periodix_line; i++ )); do\n"
               "        case $periodix_line[i] in\n"
               "            --folder|--holidays)\n"
               "                options+=($periodix_line[i] $periodix_line[i+1])\n"
               "                (( i++ ))\n"
               "                ;;\n"
               "            --folder=*|--holidays=*)\n"
               "                options+=($periodix_line[i])\n"
               "                ;;\n"
               "        esac\n"
               "    done\n"
               "    dates=(\"$@\" ${(M)${${(f)\"$(_call_program dates $periodix_line[1] holidays "
               "list \\\n"
               "        $options 2>/dev/null)\"}%% "
               "*}:#[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]})\n"
               "    _wanted dates expl date compadd -a dates\n"
               "}\n"
               "\n"
               "local -a commands=(%1)\n"
               "%2"
               "\n"
               "_arguments -C : \\\n"
               "    %3 \\\n"
               "    '1: :->command' \\\n"
               "    '*:: :->argument' && ret=0\n"
               "\n"
               "case $state in\n"
               "    command)\n"
               "        _describe -t commands 'command word' commands && ret=0\n"
               "        ;;\n"
               "    argument)\n"
               "        curcontext=${curcontext%:*:*}:periodix-$words[1]:\n"
               "        case $words[1] in\n"
               "%4"
               "        help)\n"
               "            if (( CURRENT == 2 )); then\n"
               "                _describe -t commands 'command word' commands && ret=0\n"
               "%5"
               "            fi\n"
               "            ;;\n"
               "%6"
               "        esac\n"
               "        ;;\n"
               "esac\n"
               "\n"
               "return ret\n")
        .arg(words.join(QLatin1Char(' ')), groupLists,
             startArguments.join(QStringLiteral(" \\\n    ")), topCases, helpCases, groupCases);
}

} // namespace periodix::docs
