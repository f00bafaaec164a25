#!/usr/bin/env python3
"""A pipe on standard output is widened to a mebibyte, and carries what a file holds.

Usage: pipe_size.py PROGRAM
"""

import fcntl
import os
import subprocess
import sys
import tempfile

F_GETPIPE_SZ = 1032
WIDE = 1 << 20


def through_pipe(args):
    """The program's output read from a pipe, and the pipe's size once it has ended."""
    read_end, write_end = os.pipe()
    with subprocess.Popen(args, stdout=write_end) as process:
        os.close(write_end)
        chunks = []
        while chunk := os.read(read_end, 1 << 16):
            chunks.append(chunk)
        process.wait()
    size = fcntl.fcntl(read_end, F_GETPIPE_SZ)
    os.close(read_end)
    return b"".join(chunks), size


def main():
    program = sys.argv[1]
    with open("/proc/sys/fs/pipe-max-size") as limit:
        allowed = int(limit.read())
    failed = False
    for args in (["0.05", "30", "30"], ["1", "10", "6", "--format", "json"]):
        text, size = through_pipe([program, *args])
        with tempfile.TemporaryFile() as file:
            subprocess.run([program, *args], stdout=file, check=True)
            file.seek(0)
            expected = file.read()
        if text != expected:
            print(f"{args}: {len(text)} bytes through the pipe, {len(expected)} to a file")
            failed = True
        if allowed >= WIDE and size != WIDE:
            print(f"{args}: the pipe holds {size} bytes, not {WIDE}")
            failed = True
    sys.exit(1 if failed else 0)


main()
