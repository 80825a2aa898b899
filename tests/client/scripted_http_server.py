"""A loopback HTTP server that replays scripted reply bytes and records every request.

Usage: scripted_http_server.py SCRIPT RECORD

SCRIPT is a JSON file: {"exchanges": [{"reply": HEX, "then": "keep" | "close" | "hang", "path": P,
"hold": B, "drip": S}, ...]}. Each request that arrives, on whatever connection, takes the next unused exchange whose
path is its path (exchanges without a path serve any): its reply bytes are sent as they stand, and then the
connection is kept for the next request, closed, or held open without another byte. A held exchange waits
to send its reply until the file RECORD + ".release" exists. A dripping exchange sends its reply one byte
every S seconds. A request that finds no exchange gets no reply
and its connection is closed.

RECORD gets one JSON line at the start, on every accepted connection, on every request and whenever a
connection stops counting as open: {"connections": N, "open": N, "most_open": N}, and for a request also
"connection": I, "bytes": HEX. The last line holds the counts. A connection counts as open from its
acceptance until the server sends its last reply on it or it ends. Lines are appended, never rewritten: a
test may send hundreds of requests.

The server listens on 127.0.0.1 on a free port and prints the port on its first line of output.
"""
import json
import os
import socket
import sys
import threading
import time

lock = threading.Lock()
script = json.load(open(sys.argv[1]))["exchanges"]
record_path = sys.argv[2]
counts = {"connections": 0, "open": 0, "most_open": 0}
used = [False] * len(script)


def write_record(request=None):
    """Appends the counts, with the request when there is one (called under the lock)."""
    line = dict(counts, **request) if request else counts
    with open(record_path, "a") as out:
        out.write(json.dumps(line) + "\n")


def read_request(stream):
    """The bytes of one request (headers and a Content-Length body), or None at the end of the stream."""
    head = b""
    while b"\r\n\r\n" not in head:
        byte = stream.read(1)
        if not byte:
            return None
        head += byte
    length = 0
    for line in head.split(b"\r\n"):
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    body = stream.read(length) if length else b""
    return head + body


def take_exchange(request):
    """The first unused exchange for the request's path (called under the lock), or None."""
    path = request.split(b" ", 2)[1].decode("latin-1") if request.count(b" ") >= 2 else ""
    for index, exchange in enumerate(script):
        if not used[index] and exchange.get("path", path) == path:
            used[index] = True
            return exchange
    return None


def close_count(counted):
    with lock:
        if counted[0]:
            counted[0] = False
            counts["open"] -= 1
            write_record()


def send_reply(connection, reply, drip):
    if not drip:
        connection.sendall(reply)
        return
    for byte in reply:
        connection.sendall(bytes([byte]))
        time.sleep(drip)


def serve(connection, number):
    stream = connection.makefile("rb")
    counted = [True]
    try:
        while True:
            request = read_request(stream)
            if request is None:
                return
            with lock:
                write_record({"connection": number, "bytes": request.hex()})
                exchange = take_exchange(request)
            if exchange is None:
                return
            if exchange.get("hold"):
                while not os.path.exists(record_path + ".release"):
                    time.sleep(0.005)
            if exchange["then"] != "keep":
                close_count(counted)
            send_reply(connection, bytes.fromhex(exchange["reply"]), exchange.get("drip", 0))
            if exchange["then"] == "close":
                return
            if exchange["then"] == "hang":
                threading.Event().wait()
    except OSError:
        pass
    finally:
        close_count(counted)
        try:
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        connection.close()


def exit_with_parent():
    """Ends the server when the test that started it is gone, even when it crashed before stopping it."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


def main():
    threading.Thread(target=exit_with_parent, daemon=True).start()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    write_record()
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        with lock:
            number = counts["connections"]
            counts["connections"] += 1
            counts["open"] += 1
            counts["most_open"] = max(counts["most_open"], counts["open"])
            write_record()
        threading.Thread(target=serve, args=(connection, number), daemon=True).start()


main()
