#!/usr/bin/env python3
"""Checks that the about box's library list names every third-party library the suite links.

    check-licences.py <build>/bin

Every ELF file in the folder but the test and benchmark executables: each shared library it
names (DT_NEEDED) that is not one of the suite's own and not the compiler's or C library's
runtime must come from a Debian source package one of whose binary packages is named by a
"Debian package:" line of "3RD PARTY LICENSES.txt" in the folder. Prints each library that is
missing with the files that link it and exits 1 when there is one.
"""
import os
import re
import subprocess
import sys

LIST_NAME = '3RD PARTY LICENSES.txt'
# The toolchain's runtime comes with the system and is not listed.
RUNTIME_SOURCES = {'glibc', 'gcc-12', 'gcc-13', 'gcc-14'}
NOT_SHIPPED = re.compile(r'(_tests|_bench)$')


def is_elf(path):
    with open(path, 'rb') as f:
        return f.read(4) == b'\x7fELF'


def needed(path):
    out = subprocess.run(['readelf', '-d', path], capture_output=True, text=True).stdout
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', out)


def library_paths():
    out = subprocess.run(['/sbin/ldconfig', '-p'], capture_output=True, text=True).stdout
    paths = {}
    for line in out.splitlines():
        match = re.match(r'\s*(\S+) \(libc6,x86-64[^)]*\) => (\S+)', line)
        if match and match.group(1) not in paths:
            paths[match.group(1)] = match.group(2)
    return paths


def packages_of(paths):
    """The package that holds each file, by the file's own path or the one it resolves to
    (the merged /usr keeps either in dpkg's records)."""
    candidates = {}
    for path in paths:
        for candidate in {path, os.path.realpath(path)}:
            candidates[candidate] = path
    out = subprocess.run(['dpkg', '-S'] + sorted(candidates), capture_output=True,
                         text=True).stdout
    packages = {}
    for line in out.splitlines():
        package, _, file = line.partition(': ')
        if file in candidates:
            packages[candidates[file]] = package.split(',')[0].split(':')[0].strip()
    return packages


def sources_of(packages):
    out = subprocess.run(['dpkg-query', '-W', '-f=${Package} ${source:Package}\n']
                         + sorted(set(packages)), capture_output=True, text=True).stdout
    return dict(line.split(' ', 1) for line in out.splitlines() if ' ' in line)


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, LIST_NAME), encoding='utf-8') as f:
        named = re.findall(r'^Debian package: (\S+)$', f.read(), re.M)
    listed = set(sources_of(named).values())
    own = set(os.listdir(folder))
    users = {}
    for name in sorted(own):
        path = os.path.join(folder, name)
        if NOT_SHIPPED.search(name) or not os.path.isfile(path) or not is_elf(path):
            continue
        for library in needed(path):
            if library not in own:
                users.setdefault(library, []).append(name)
    paths = library_paths()
    packages = packages_of(paths[library] for library in users if library in paths)
    sources = sources_of(packages.values())
    missing = 0
    for library, files in sorted(users.items()):
        source = sources.get(packages.get(paths.get(library, ''), ''), '')
        if source in RUNTIME_SOURCES or source in listed:
            continue
        missing += 1
        print('%s (source package "%s") is not in %s; linked by %s'
              % (library, source, LIST_NAME, ' '.join(files[:5])))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
