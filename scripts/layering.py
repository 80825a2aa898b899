#!/usr/bin/env python3
"""The library graph of src/ and its layering check.

Every source folder is one CMake library, and src/CMakeLists.txt (with src/screens/CMakeLists.txt for the
screens) lists the folders from the bottom layer up. A folder may link and include only folders listed
before it.

    layering.py [--graph] [SRC]

prints each breach and exits with 1 when there is one. --graph also prints, for each library, the
libraries it links and the folders its sources include from (with the number of includes), and notes the
folders included from without being linked, directly or through another library: harmless for a header
that needs no code, but a header that does then links only by luck.
"""

import argparse
import os
import re
import sys
from collections import Counter

LIBRARY_CALL = re.compile(r"gritbox_add_library\(\s*(\w+)(.*?)\)", re.S)
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".cpp", ".h")


def listed_words(text, opening):
    """The words of the first CMake list that starts with `opening`, comments dropped."""
    match = re.search(re.escape(opening) + r"(.*?)\)", text, re.S)
    if not match:
        sys.exit(f"layering: no '{opening}' list found")
    return re.sub(r"#.*", "", match.group(1)).split()


def layer_order(src):
    """The library folders from the bottom layer up, as the CMake lists add them."""
    with open(os.path.join(src, "CMakeLists.txt")) as f:
        top = listed_words(f.read(), "foreach(folder")
    with open(os.path.join(src, "screens", "CMakeLists.txt")) as f:
        screens = ["screens/" + name for name in listed_words(f.read(), "set(GRITBOX_SCREEN_FOLDERS")]
    order = []
    for folder in top:
        order.extend(screens if folder == "screens" else [folder])
    return order


def read_libraries(src, order):
    """For each library folder: its library name and the gritbox libraries and other targets it links."""
    libraries = {}
    for folder in order:
        path = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            match = LIBRARY_CALL.search(f.read())
        if not match:
            sys.exit(f"layering: {path} adds no library")
        body = re.sub(r"#.*", "", match.group(2))
        links = body.split("LIBS", 1)[1].split() if "LIBS" in body else []
        libraries[folder] = {"name": match.group(1), "links": links}
    return libraries


def owning_folder(relative_path, folders):
    """The deepest library folder that holds the file (a path relative to src/)."""
    parts = relative_path.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in folders:
            return candidate
        parts.pop()
    return None


def read_includes(src, folders):
    """For each library folder: a count of the library folders its sources include from."""
    includes = {folder: Counter() for folder in folders}
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            owner = owning_folder(os.path.relpath(path, src), folders)
            if owner is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for included in INCLUDE_LINE.findall(f.read()):
                    if os.path.exists(os.path.join(src, included)):
                        target = owning_folder(included, folders)
                        if target is not None and target != owner:
                            includes[owner][target] += 1
    return includes


def reachable(folder, links_of):
    """The folders a library links, directly or through the libraries it links."""
    seen, stack = set(), list(links_of[folder])
    while stack:
        current = stack.pop()
        if current not in seen:
            seen.add(current)
            stack.extend(links_of.get(current, ()))
    return seen


def breaches_and_notes(order, libraries, includes):
    folder_of = {library["name"]: folder for folder, library in libraries.items()}
    position = {folder: index for index, folder in enumerate(order)}
    links_of = {
        folder: [folder_of[link] for link in library["links"] if link in folder_of]
        for folder, library in libraries.items()
    }
    breaches, notes = [], []
    for folder in libraries:
        for linked in links_of[folder]:
            if position[linked] >= position[folder]:
                breaches.append(f"{folder} links {linked}, which is not below it")
        linked_folders = reachable(folder, links_of)
        for target, count in sorted(includes[folder].items()):
            if position[target] >= position[folder]:
                breaches.append(f"{folder} includes from {target} ({count}x), which is not below it")
            elif target not in linked_folders:
                notes.append(f"{folder} includes from {target} ({count}x) without linking it")
    return breaches, notes


def print_graph(order, libraries, includes):
    folder_of = {library["name"]: folder for folder, library in libraries.items()}
    for folder in order:
        if folder not in libraries:
            continue
        library = libraries[folder]
        ours = [link for link in library["links"] if link in folder_of]
        others = [link for link in library["links"] if link not in folder_of]
        print(f"{folder} ({library['name']})")
        print(f"  links:    {' '.join(ours) or '-'}" + (f"  [{' '.join(others)}]" if others else ""))
        used = " ".join(f"{target}:{count}" for target, count in sorted(includes[folder].items(),
                                                                         key=lambda item: order.index(item[0])))
        print(f"  includes: {used or '-'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--graph", action="store_true", help="print the library graph")
    arguments = parser.parse_args()

    order = layer_order(arguments.src)
    libraries = read_libraries(arguments.src, order)
    includes = read_includes(arguments.src, set(libraries))
    breaches, notes = breaches_and_notes(order, libraries, includes)
    if arguments.graph:
        print_graph(order, libraries, includes)
        for note in notes:
            print("note:", note)
    for breach in breaches:
        print("layering:", breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
