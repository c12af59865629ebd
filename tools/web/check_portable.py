#!/usr/bin/env python3
"""Finds what the browser build cannot compile or run in the sources both builds share.

The browser build uses emscripten's libc++ 13 and has no threads. GCC's library on the desktop
accepts more, so code that builds and passes there can still break the web build; this check
names the file, the line and what to write instead. Run by the desktop tests and by the web
build. Usage: check_portable.py SRC_DIR
"""
import pathlib
import re
import sys

# (pattern, what is wrong, what to use instead, files allowed to use it)
RULES = [
    (r'#\s*include\s*<format>', '<format>', 'std::to_string or std::ostringstream', ()),
    (r'\bstd::(format|vformat|format_to)\b', 'std::format', 'std::to_string or std::ostringstream', ()),
    (r'#\s*include\s*<coroutine>', '<coroutine>', '#include "platform/Coroutine.h" (engine::coro)',
     ('platform/Coroutine.h',)),
    (r'\bstd::(coroutine_handle|suspend_always|suspend_never|noop_coroutine|coroutine_traits)\b',
     'the std:: coroutine types', 'engine::coro:: from platform/Coroutine.h', ('platform/Coroutine.h',)),
    (r'\bstd::ranges::|\bstd::views::|#\s*include\s*<ranges>', 'std::ranges algorithms and views',
     'the iterator forms of <algorithm> (std::find(v.begin(), v.end(), x))', ()),
    (r'\bstd::bit_cast\b', 'std::bit_cast', 'std::memcpy into a value of the target type', ()),
    (r'\bstd::(jthread|stop_token|stop_source|stop_callback)\b', 'std::jthread and stop tokens',
     'engine::RunInBackground (platform/Background.h)', ()),
    (r'#\s*include\s*<source_location>', '<source_location>', '__FILE__ and __LINE__', ()),
    (r'\bstd::make_shared\s*<[^;>]*\[\s*\d*\s*\]\s*>', 'std::make_shared of an array',
     'std::make_shared<std::vector<T>> or std::shared_ptr<T[]>(new T[n])', ()),
    # These compile, but a page has no threads: they would fail when they run.
    (r'\bstd::async\b', 'std::async (a page has no threads)', 'engine::RunInBackground (platform/Background.h)',
     ('platform/Background.h',)),
    (r'\bstd::thread\b', 'std::thread (a page has no threads)',
     'engine::RunInBackground, or a desktop-only service beside a browser one',
     ('platform/services/CurlWebClient.h', 'platform/services/CurlWebClient.cpp')),
]

COMMENT = re.compile(r'//.*?$|/\*.*?\*/', re.S | re.M)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def code_lines(text):
    """The text with comments and string literals blanked, line numbers kept."""
    keep_newlines = lambda m: '\n' * m.group(0).count('\n')
    text = COMMENT.sub(keep_newlines, text)
    # Keep include targets ("platform/x.h") out of the blanking: they are not code anyway.
    return [STRING.sub('""', line) if not line.lstrip().startswith('#') else line
            for line in text.split('\n')]


BINDING = re.compile(r'\bauto\s*&{0,2}\s*\[\s*([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s*\]')
LAMBDA = re.compile(r'\[([^\[\]]*)\]\s*(?:\(|\{|mutable\b)')
FROM_CHARS = re.compile(r'\bstd::(?:from|to)_chars\s*\(([^;]*)\)')


def binding_captures(lines):
    """Lambdas that capture a structured binding (clang 14 refuses them; GCC takes them)."""
    for start, line in enumerate(lines):
        found = BINDING.search(line)
        if not found:
            continue
        names = [n.strip() for n in found.group(1).split(',')]
        depth = 0
        for number in range(start, min(start + 40, len(lines))):
            text = lines[number]
            for lam in LAMBDA.finditer(text):
                captures = [c.strip() for c in lam.group(1).split(',') if c.strip()]
                default = any(c in ('&', '=') for c in captures)
                named = {c.lstrip('&').strip() for c in captures if '=' not in c}
                body = text[lam.end():]
                if any(n in named or (default and re.search(r'\b%s\b' % re.escape(n), body)) for n in names):
                    yield number + 1
            depth += text.count('{') - text.count('}')
            if depth < 0 or (number > start and depth == 0 and text.rstrip().endswith(('}', ';'))):
                break


def float_chars(lines):
    """std::from_chars / to_chars on a float or double (libc++ 13 has only the integer ones)."""
    text = '\n'.join(lines)
    floats = set(re.findall(r'\b(?:float|double)\s+([A-Za-z_]\w*)', text))
    for number, line in enumerate(lines, 1):
        for call in FROM_CHARS.finditer(line):
            arguments = [a.strip() for a in call.group(1).split(',')]
            if len(arguments) >= 3 and arguments[2].lstrip('&*') in floats:
                yield number


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'src')
    problems = []
    for path in sorted(root.rglob('*')):
        if path.suffix not in ('.h', '.hpp', '.cpp', '.cc'):
            continue
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(code_lines(path.read_text(errors='replace')), 1):
            for pattern, what, instead, allowed in RULES:
                if rel not in allowed and re.search(pattern, line):
                    problems.append(f'{root / rel}:{number}: {what}: not in the browser build '
                                    f'(emscripten, libc++ 13); use {instead}')
        lines = code_lines(path.read_text(errors='replace'))
        for number in binding_captures(lines):
            problems.append(f'{root / rel}:{number}: a lambda captures a structured binding, which the '
                            f'browser build\'s compiler (clang 14) refuses; capture a named copy or '
                            f'reference instead ([&k = key])')
        for number in float_chars(lines):
            problems.append(f'{root / rel}:{number}: floating-point std::from_chars/to_chars: not in the '
                            f'browser build (libc++ 13); use a stream with std::locale::classic()')
    for p in problems:
        print(p)
    if problems:
        print(f'check_portable: {len(problems)} use(s) the browser build cannot take')
        return 1
    print('check_portable: the shared sources suit the browser build')
    return 0


if __name__ == '__main__':
    sys.exit(main())
