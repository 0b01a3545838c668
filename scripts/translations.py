#!/usr/bin/env python3
"""The windows' translations (translations/korvadel_*.ts), kept with lupdate.

  translations.py update   lupdate over src/ into every .ts (obsolete texts dropped), then
                           Serbian filled where every word of a new text is in
                           translations/sr_words.txt (what is left stays unfinished)
  translations.py apply LANG FILE
                           fills korvadel_LANG.ts from FILE: one "source<TAB>translation" a
                           line, \\r for a carriage return; every context with that source
  translations.py check    fails when a .ts holds an unfinished or empty message, when lupdate
                           finds texts in the sources that a .ts lacks (or the other way round),
                           or when a text is handed to a window without tr()

Only the standard library; lupdate from qt6-l10n-tools (LUPDATE overrides where it is)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_DIR = os.path.join(ROOT, "translations")
LANGUAGES = {"en": "en", "sr": "sr"}
# uiText(context, source) and KORVADEL_TEXT_NOOP(context, source) are the Qt-free layers'
# spellings of QCoreApplication::translate and QT_TRANSLATE_NOOP (src/util/ui_text.h).
LUPDATE_OPTIONS = ["-locations", "none", "-no-obsolete", "-I", "src", "-extensions", "cpp,h",
                   "-tr-function-alias", "translate+=uiText,QT_TRANSLATE_NOOP+=KORVADEL_TEXT_NOOP"]
# Where lupdate looks: every folder of src/ but korvadel-tab's, whose output never changes.
SOURCE_FOLDERS = ["src/util", "src/model", "src/layout", "src/print", "src/platform", "src/widgets",
                  "src/entry", "src/jobwindow", "src/shell"]
WINDOW_FOLDERS = ["src/platform", "src/widgets", "src/entry", "src/jobwindow", "src/shell"]
# Texts a window shows as they are in every language: names, units, and each language's own name.
KEPT_AS_IS = {"Korvadel Pro Input", "Zebra (ZPL)", "203 dpi", "300 dpi", '<a href=\\"%1\\"><b>%1</b></a>',
              "English", "Srpski (latinica, sa na\\u0161im slovima)"}


def lupdate():
    found = os.environ.get("LUPDATE") or shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate"
    if not os.path.exists(found) and not shutil.which(found):
        sys.exit("lupdate not found (scripts/install-deps installs qt6-l10n-tools)")
    return found


def run_lupdate(ts_files, target_language=None):
    command = [lupdate(), "-silent"] + LUPDATE_OPTIONS + SOURCE_FOLDERS
    if target_language:
        command += ["-target-language", target_language]
    command += ["-ts"] + ts_files
    subprocess.run(command, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def source_text(element):
    """The text of <source>/<translation>, with lupdate's <byte value="xd"/> as characters."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def messages(path):
    """{(context, source): (translation, finished)}"""
    result = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = translation is not None and translation.get("type") not in ("unfinished", "vanished", "obsolete")
            result[(name, source_text(message.find("source")))] = (source_text(translation), finished)
    return result


def load_words():
    words = {}
    with open(os.path.join(TS_DIR, "sr_words.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            plain, _, lettered = line.partition("\t")
            words[plain.lower()] = lettered or plain
    return words


def with_letters(text, words):
    """The source with Serbian letters, or None when a word is not in the table."""
    unknown = []

    def one(match):
        word = match.group(0)
        known = words.get(word.lower())
        if known is None:
            unknown.append(word)
            return word
        if word.isupper() and len(word) > 1:
            return known.upper()
        if word[0].isupper():
            return known[0].upper() + known[1:]
        return known

    filled = re.sub(r"[A-Za-z]+", one, text)
    return None if unknown else filled


def write_translation(message, text):
    translation = message.find("translation")
    for child in list(translation):
        translation.remove(child)
    translation.text = text
    if "type" in translation.attrib:
        del translation.attrib["type"]


def fill_serbian(path):
    words = load_words()
    tree = ET.parse(path)
    left = 0
    for message in tree.getroot().iter("message"):
        translation = message.find("translation")
        if translation.get("type") != "unfinished":
            continue
        text = with_letters(source_text(message.find("source")), words)
        if text is None:
            left += 1
            continue
        write_translation(message, text)
    save(tree, path)
    return left


def save(tree, path):
    body = ET.tostring(tree.getroot(), encoding="unicode")
    # lupdate's own layout of special characters, so that its next run changes nothing.
    body = body.replace("\r", '<byte value="xd"/>')
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")
    # lupdate rewrites it in its canonical form.
    run_lupdate([path])


def update():
    for code, language in LANGUAGES.items():
        run_lupdate([os.path.join(TS_DIR, f"korvadel_{code}.ts")], language)
    left = fill_serbian(os.path.join(TS_DIR, "korvadel_sr.ts"))
    for code in LANGUAGES:
        unfinished = sum(1 for _, done in messages(os.path.join(TS_DIR, f"korvadel_{code}.ts")).values() if not done)
        print(f"korvadel_{code}.ts: {unfinished} unfinished")
    if left:
        print("Serbian: words missing from translations/sr_words.txt kept", left, "texts unfinished")


LITERAL = r'"(?:[^"\\\n]|\\.)*"'
HANDED = re.compile(
    r"(?:setText|setWindowTitle|setToolTip|setStatusTip|setPlaceholderText|setWhatsThis|addTab|insertTab|"
    r"setTabText|addAction|addMenu|addItem|addItems|showMessage|ask|inputBox|setLabelText|setHeaderLabels|"
    r"setHorizontalHeaderLabels|setTitle|addRow|setHint|addButton|QMessageBox::\w+|"
    r"new (?:QLabel|QPushButton|QToolButton|QCheckBox|QRadioButton|QGroupBox|QAction|QMenu))"
    r"\((?:[^()]*,\s*)?(?:QStringLiteral\(|QString::fromLatin1\(|QString::fromUtf8\(|QLatin1String\()?(" + LITERAL + ")")


def untranslated_literals():
    found = []
    for folder in WINDOW_FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        for match in HANDED.finditer(line):
                            text = match.group(1)[1:-1]
                            # A word, or letters spaced out as titles are ("I Z B O R").
                            if re.search(r"[A-Za-z]{2}|[A-Za-z] [A-Za-z] [A-Za-z]", text) and text not in KEPT_AS_IS:
                                found.append(f"{os.path.relpath(path, ROOT)}:{number}: {line.strip()}")
    return found


def check():
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "fresh.ts")
        run_lupdate([fresh])
        seen = set(messages(fresh))
    for code in LANGUAGES:
        path = os.path.join(TS_DIR, f"korvadel_{code}.ts")
        kept = messages(path)
        for key in sorted(seen - set(kept)):
            problems.append(f"korvadel_{code}.ts lacks {key[0]}: {key[1]!r} (run scripts/update-translations)")
        for key in sorted(set(kept) - seen):
            problems.append(f"korvadel_{code}.ts holds {key[0]}: {key[1]!r}, no longer in the sources")
        for key, (text, finished) in sorted(kept.items()):
            if not finished or not text:
                problems.append(f"korvadel_{code}.ts: unfinished {key[0]}: {key[1]!r}")
    for line in untranslated_literals():
        problems.append("text shown without tr(): " + line)
    for problem in problems:
        print(problem)
    print(f"{len(seen)} texts; {len(problems)} problems")
    return 1 if problems else 0


def apply(code, table):
    unescape = lambda text: text.replace("\\r", "\r").replace("\\n", "\n")
    given = {}
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if "\t" in line:
                source, translation = line.split("\t", 1)
                given[unescape(source)] = unescape(translation)
    path = os.path.join(TS_DIR, f"korvadel_{code}.ts")
    tree = ET.parse(path)
    filled = 0
    for message in tree.getroot().iter("message"):
        source = source_text(message.find("source"))
        if source in given:
            write_translation(message, given[source])
            filled += 1
    save(tree, path)
    print(f"korvadel_{code}.ts: {filled} filled")


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "update":
        update()
    elif command == "apply" and len(sys.argv) == 4:
        apply(sys.argv[2], sys.argv[3])
    elif command == "check":
        sys.exit(check())
    else:
        sys.exit(__doc__)
