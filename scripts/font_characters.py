#!/usr/bin/env python3
"""Writes every character the game can draw, as UTF-8 on one line: each one in
a string or character literal of the given C++ sources, and the digits that
numbers are shown with. The packaged fonts keep these glyphs and no others.

Usage: font_characters.py OUTPUT SOURCE...
"""
import re
import sys

# A comment, a raw string, a string or a character literal, in the order a
# reader meets them, so that quotes inside comments and comment marks inside
# strings are taken for what they are.
TOKEN = re.compile(r'''
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"
  | (?:u8|u|U|L)?"(?P<string>(?:[^"\\\n]|\\.)*)"
  | (?:u8|u|U|L)?'(?P<char>(?:[^'\\\n]|\\.)+)'
''', re.S | re.X)

ESCAPE = re.compile(r'\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)', re.S)
SIMPLE = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}


def unescape(body):
    def one(match):
        code = match.group(1)
        if code[0] in 'uU':
            return chr(int(code[1:], 16))
        if code[0] == 'x':
            return chr(int(code[1:], 16))
        if code[0] in '01234567' and code not in SIMPLE:
            return chr(int(code, 8))
        return SIMPLE.get(code, code)
    return ESCAPE.sub(one, body)


def literal_characters(source):
    found = set()
    for token in TOKEN.finditer(source):
        if token.group('raw') is not None:
            found.update(token.group('raw'))
        elif token.group('string') is not None:
            found.update(unescape(token.group('string')))
        elif token.group('char') is not None:
            found.update(unescape(token.group('char')))
    return found


def main(output, sources):
    characters = set('0123456789 ')
    for path in sources:
        with open(path, encoding='utf-8') as file:
            characters |= literal_characters(file.read())
    drawable = sorted(c for c in characters if c.isprintable())
    with open(output, 'w', encoding='utf-8') as file:
        file.write(''.join(drawable) + '\n')


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
