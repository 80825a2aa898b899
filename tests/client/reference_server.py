"""A reference online server for the client's tests: every endpoint of the main server, the static content
host and the mod's update server, backed by a small SQLite database.

SEED is a JSON file that fills the database:
  {"users": [{"id", "name", "password", "elevation", "session_id", "session_key", "age", "biography",
              "location", "website"}],
   "saves": [{"id", "date", "user", "name", "description", "score_up", "score_down", "published",
              "version", "views", "tags": [...], "data_hex"}],
   "comments": [{"save", "user_id", "user", "formatted", "text"}],
   "main_notifications": [{"Text", "Link"}], "mod_startup": {...reply of /GBX/Startup.json...},
   "overrides": {"/path": {"status": N, "body": TEXT}}, "refusals": {"/path": {"ID": ERROR}},
   "files": {"/path": {"path": FILE} or {"filler": N}, with "no_length": true or "announce_length": N}}
An override answers its path (whatever the query) with the given status and body, so that tests can make
the server misbehave. A refusal answers a request of its path for the save ID with {"Status": 0, "Error":
ERROR}, as the server refuses an action on one save of several. A file answers a GET of its path with the bytes of a file on disk (or N zero bytes),
with their Content-Length, another announced length, or none (the connection then closes after the body),
as the update server serves packages.

RECORD receives one JSON line per request before it is answered: method, path, query (a map), headers
(names in lower case) and, for form posts, the fields (name -> {"hex": value bytes, "filename": ...}).

HOLDS is a folder through which a test holds replies: while it holds a file named after a path (its "/"
written as "_", so "_Browse.json" for "/Browse.json"), requests of that path are recorded and then wait,
unanswered, until the file is gone; other requests are answered meanwhile.

PROGRAM draws the small thumbnails of saves ("/ID_small.gbi", also "/ID_DATE_small.gbi": the server keeps
one version of each save): it is run as PROGRAM SAVE_FILE GBI_FILE and writes the thumbnail of the save,
or exits non-zero for a save it cannot draw. Each save's thumbnail is drawn once, when first asked for;
without PROGRAM, and for saves without readable data, thumbnails are not found (404). Avatars
("/avatars/NAME.gbi") are pictures the server draws itself for every user it knows.

The server listens on 127.0.0.1 on a free port and prints the port on its first line of output.
"""
import argparse
import bz2
import email.parser
import email.policy
import hashlib
import json
import os
import re
import sqlite3
import subprocess
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("seed", metavar="SEED", help="JSON file that fills the database")
    parser.add_argument("database", metavar="DATABASE", help="SQLite database file to create")
    parser.add_argument("record", metavar="RECORD", help="file that receives one JSON line per request")
    parser.add_argument("holds", metavar="HOLDS", nargs="?", help="folder through which a test holds replies")
    parser.add_argument("--thumbnailer", metavar="PROGRAM", help="program that draws the thumbnails of saves")
    return parser.parse_args()


arguments = parse_arguments()
seed = json.load(open(arguments.seed))
database = sqlite3.connect(arguments.database, check_same_thread=False)
record_path = arguments.record
holds_folder = arguments.holds
lock = threading.Lock()
overrides = seed.get("overrides", {})
refusals = seed.get("refusals", {})
files = seed.get("files", {})

database.executescript("""
create table users (id integer primary key, name text unique, password text, elevation text,
                    session_id text, session_key text, age integer, biography text, location text, website text);
create table saves (id integer primary key autoincrement, date integer, user text, name text, description text,
                    score_up integer, score_down integer, published integer, version integer, views integer,
                    data blob);
create table tags (save integer, tag text);
create table votes (save integer, user integer, direction text);
create table comments (save integer, user_id integer, user text, formatted text, text text);
create table favourites (save integer, user integer);
create table reports (save integer, user integer, reason text);
""")
for user in seed.get("users", []):
    database.execute("insert into users values (?,?,?,?,?,?,?,?,?,?)",
                     (user["id"], user["name"], user["password"], user.get("elevation", "None"),
                      user.get("session_id", ""), user.get("session_key", ""), user.get("age", 0),
                      user.get("biography", ""), user.get("location", ""), user.get("website", "")))
for save in seed.get("saves", []):
    database.execute("insert into saves values (?,?,?,?,?,?,?,?,?,?,?)",
                     (save["id"], save.get("date", 0), save["user"], save["name"], save.get("description", ""),
                      save.get("score_up", 0), save.get("score_down", 0), int(save.get("published", True)),
                      save.get("version", 0), save.get("views", 0), bytes.fromhex(save.get("data_hex", ""))))
    for tag in save.get("tags", []):
        database.execute("insert into tags values (?,?)", (save["id"], tag))
for comment in seed.get("comments", []):
    database.execute("insert into comments values (?,?,?,?,?)",
                     (comment["save"], comment["user_id"], comment["user"], comment["formatted"], comment["text"]))
database.commit()


def md5_text(text):
    return hashlib.md5(text.encode()).hexdigest()


# Thumbnails

thumbnails = {}  # the MD5 of a save's data -> its thumbnail, or None when it cannot be drawn
thumbnail_folder = os.path.join(os.path.dirname(os.path.abspath(record_path)), "thumbnails")


def thumbnail_of(data):
    """The small thumbnail of the save data as a GBi image, or None; drawn by the thumbnailer once."""
    key = hashlib.md5(data).hexdigest()
    if key not in thumbnails:
        thumbnails[key] = draw_thumbnail(key, data) if arguments.thumbnailer else None
    return thumbnails[key]


def draw_thumbnail(key, data):
    os.makedirs(thumbnail_folder, exist_ok=True)
    save_path = os.path.join(thumbnail_folder, key + ".save")
    image_path = os.path.join(thumbnail_folder, key + "_small.gbi")
    with open(save_path, "wb") as out:
        out.write(data)
    try:
        drawn = subprocess.run([arguments.thumbnailer, save_path, image_path], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return None
    if drawn.returncode != 0 or not os.path.exists(image_path):
        return None
    with open(image_path, "rb") as source:
        return source.read()


# Avatars

AVATAR_SIDE = 40


def avatar_colour(name):
    """The colour of the user's avatar: the first three bytes of the MD5 of the name."""
    digest = hashlib.md5(name.encode()).digest()
    return digest[0], digest[1], digest[2]


def avatar_of(name):
    """The user's avatar as a GBi image: the name's colour with a white square over the middle half.
    It is written here, not by the program, so that the program's reader meets an encoder of its own."""
    side = AVATAR_SIDE
    inside = range(side // 4, side - side // 4)
    planes = bytearray()
    for channel in avatar_colour(name):
        for y in range(side):
            planes.extend(255 if x in inside and y in inside else channel for x in range(side))
    return (b"GBi" + bytes([1]) + side.to_bytes(2, "little") + side.to_bytes(2, "little") +
            bz2.compress(bytes(planes), 9))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        self.handle_request(None)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        self.handle_request(self.rfile.read(length))

    # Request parsing and recording

    def handle_request(self, body):
        url = urllib.parse.urlsplit(self.path)
        self.route = url.path
        self.query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        self.fields = self.parse_fields(body) if body is not None else {}
        entry = {"method": self.command, "path": url.path, "raw_query": url.query, "query": self.query,
                 "headers": {name.lower(): value for name, value in self.headers.items()},
                 "fields": {name: {"hex": value.hex(), "filename": filename}
                            for name, (value, filename) in self.fields.items()}}
        with lock:
            with open(record_path, "a") as out:
                out.write(json.dumps(entry) + "\n")
        self.wait_while_held(url.path)
        with lock:
            if str(self.save_id()) in refusals.get(url.path, {}):
                return self.failure(refusals[url.path][str(self.save_id())])
            if url.path in overrides:
                override = overrides[url.path]
                return self.reply(override["status"], override["body"].encode("latin-1"))
            if self.command == "GET" and url.path in files:
                return self.send_file(files[url.path])
            handler = ROUTES.get((self.command, url.path))
            if handler is None and self.command == "GET" and url.path.endswith(".cgs"):
                handler = Handler.save_data
            if handler is None and self.command == "GET":
                handler = next((route for pattern, route in PATH_ROUTES if pattern.fullmatch(url.path)), None)
            if handler is None:
                return self.reply(404, b"Not found")
            handler(self)
            database.commit()

    def wait_while_held(self, path):
        if holds_folder is None:
            return
        hold = os.path.join(holds_folder, path.replace("/", "_"))
        while os.path.exists(hold):
            time.sleep(0.005)

    def parse_fields(self, body):
        content_type = self.headers.get("Content-type", "")
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
        fields = {}
        if message.is_multipart():
            for part in message.iter_parts():
                name = part.get_param("name", header="content-disposition")
                fields[name] = (part.get_payload(decode=True), part.get_filename())
        return fields

    def field(self, name):
        return self.fields.get(name, (b"", None))[0].decode("latin-1")

    # Replies

    def reply(self, status, body, content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_file(self, entry):
        if "path" in entry:
            with open(entry["path"], "rb") as source:
                body = source.read()
        else:
            body = bytes(entry.get("filler", 0))
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if entry.get("no_length"):
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(entry.get("announce_length", len(body))))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            # The client stopped reading, as it does with a body that is too long.
            self.close_connection = True

    def json_reply(self, value, status=200):
        self.reply(status, json.dumps(value).encode(), "application/json")

    def failure(self, error, status=200):
        self.json_reply({"Status": 0, "Error": error}, status)

    # Authentication

    def session_user(self):
        """The user whose ID and session the headers carry, or None."""
        user_id = self.headers.get("X-Auth-User-Id")
        session = self.headers.get("X-Auth-Session-Key")
        if not user_id or session is None:
            return None
        row = database.execute("select id, name, session_id, session_key from users where id = ?",
                               (user_id,)).fetchone()
        if row is None or row[2] != session or session == "":
            return None
        return row

    def keyed_user(self):
        """The session user when the address also carries the user's session key."""
        user = self.session_user()
        if user is None or self.query.get("Key") != user[3]:
            return None
        return user

    def save_id(self):
        try:
            return int(self.query.get("ID", "") or self.field("ID"))
        except ValueError:
            return 0

    def save_exists(self, save_id):
        return database.execute("select 1 from saves where id = ?", (save_id,)).fetchone() is not None

    def tags_of(self, save_id):
        return [row[0] for row in
                database.execute("select tag from tags where save = ? order by rowid", (save_id,))]

    # Start-up information

    def startup(self):
        self.json_reply({"Session": self.session_user() is not None,
                         "Notifications": seed.get("main_notifications", []),
                         "MessageOfTheDay": "the main server's message is not shown"})

    def mod_startup(self):
        self.json_reply(seed.get("mod_startup", {}))

    # Login and actions on saves

    def login(self):
        name = self.field("Username")
        row = database.execute("select id, password, elevation, session_id, session_key from users where name = ?",
                               (name,)).fetchone()
        if row is None or self.field("Hash") != md5_text(name + "-" + md5_text(row[1])):
            return self.failure("Username or password incorrect")
        self.json_reply({"Status": 1, "UserID": row[0], "SessionID": row[3], "SessionKey": row[4],
                         "Elevation": row[2], "Notifications": [{"Text": "Welcome back", "Link": "http://w/"}]})

    def vote(self):
        user = self.session_user()
        if user is None:
            return self.reply(200, b"Error: not signed in")
        if self.field("Action") not in ("Up", "Down") or not self.save_exists(self.save_id()):
            return self.reply(200, b"Invalid vote")
        database.execute("insert into votes values (?,?,?)", (self.save_id(), user[0], self.field("Action")))
        self.reply(200, b"OK")

    def comments(self):
        if self.command == "GET":
            start, count = int(self.query.get("Start", 0)), int(self.query.get("Count", 20))
            rows = database.execute("select user_id, user, formatted, text from comments where save = ? "
                                    "order by rowid limit ? offset ?", (self.save_id(), count, start))
            return self.json_reply([{"UserID": str(row[0]), "Username": row[1], "FormattedUsername": row[2],
                                     "Text": row[3]} for row in rows])
        user = self.session_user()
        if user is None:
            return self.failure("Not signed in")
        if not self.field("Comment"):
            return self.failure("Comment is empty")
        database.execute("insert into comments values (?,?,?,?,?)",
                         (self.save_id(), user[0], user[1], user[1], self.field("Comment")))
        self.json_reply({"Status": 1})

    def report(self):
        user = self.keyed_user()
        if user is None:
            return self.failure("Not signed in")
        database.execute("insert into reports values (?,?,?)", (self.save_id(), user[0], self.field("Reason")))
        self.json_reply({"Status": 1})

    def view(self):
        if self.command == "POST":
            user = self.keyed_user()
            if user is None:
                return self.failure("Not signed in")
            if self.fields.get("ActionPublish", (None,))[0] != b"\0":
                return self.failure("Unknown action")
            database.execute("update saves set published = 1 where id = ? and user = ?", (self.save_id(), user[1]))
            return self.json_reply({"Status": 1})
        row = database.execute("select id, date, score_up, score_down, user, name, description, published, "
                               "views, version from saves where id = ?", (self.save_id(),)).fetchone()
        if row is None:
            return self.failure("Save not found", 404)
        user = self.session_user()
        mine = 0
        favourite = False
        if user is not None:
            vote = database.execute("select direction from votes where save = ? and user = ?",
                                    (row[0], user[0])).fetchone()
            mine = {None: 0, "Up": 1, "Down": -1}[vote[0] if vote else None]
            favourite = database.execute("select 1 from favourites where save = ? and user = ?",
                                         (row[0], user[0])).fetchone() is not None
        comments = database.execute("select count(*) from comments where save = ?", (row[0],)).fetchone()[0]
        self.json_reply({"ID": row[0], "Date": int(self.query.get("Date", row[1])), "ScoreUp": row[2],
                         "ScoreDown": row[3], "ScoreMine": mine, "Username": row[4], "Name": row[5],
                         "Description": row[6], "Published": bool(row[7]), "Tags": self.tags_of(row[0]),
                         "Favourite": favourite, "Comments": comments, "Views": row[8], "Version": row[9]})

    def favourite(self):
        user = self.keyed_user()
        if user is None:
            return self.failure("Not signed in")
        database.execute("delete from favourites where save = ? and user = ?", (self.save_id(), user[0]))
        if self.query.get("Mode") != "Remove":
            database.execute("insert into favourites values (?,?)", (self.save_id(), user[0]))
        self.json_reply({"Status": 1})

    def delete(self):
        user = self.keyed_user()
        if user is None:
            return self.failure("Not signed in")
        mode = self.query.get("Mode")
        if mode == "Delete":
            database.execute("delete from saves where id = ? and user = ?", (self.save_id(), user[1]))
        elif mode == "Unpublish":
            database.execute("update saves set published = 0 where id = ? and user = ?", (self.save_id(), user[1]))
        else:
            return self.failure("Unknown mode")
        self.json_reply({"Status": 1})

    def edit_tag(self):
        user = self.keyed_user()
        if user is None:
            return self.failure("Not signed in")
        tag, save_id = self.query.get("Tag", ""), self.save_id()
        if not self.save_exists(save_id):
            return self.failure("Save not found")
        if self.query.get("Op") == "add":
            if tag not in self.tags_of(save_id):
                database.execute("insert into tags values (?,?)", (save_id, tag))
        elif self.query.get("Op") == "delete":
            database.execute("delete from tags where save = ? and tag = ?", (save_id, tag))
        else:
            return self.failure("Unknown operation")
        self.json_reply({"Status": 1, "Tags": self.tags_of(save_id)})

    def upload(self):
        user = self.session_user()
        if user is None:
            return self.reply(200, b"Not signed in")
        data, filename = self.fields.get("Data", (b"", None))
        if not data or filename != "save.bin":
            return self.reply(200, b"No save data")
        cursor = database.execute("insert into saves (date, user, name, description, score_up, score_down, "
                                  "published, version, views, data) values (1, ?, ?, ?, 0, 0, ?, 0, 0, ?)",
                                  (user[1], self.field("Name"), self.field("Description"),
                                   int(self.field("Publish") == "Public"), data))
        self.reply(200, b"OK " + str(cursor.lastrowid).encode())

    # Browsing, save data and profiles

    def browse(self):
        start, count = int(self.query.get("Start", 0)), int(self.query.get("Count", 20))
        words = self.query.get("Search_Query", "").split()
        by_date = "sort:date" in words
        words = [word for word in words if word != "sort:date"]
        category = self.query.get("Category", "")
        user = self.session_user()
        # Authors see their own unpublished saves among their own.
        own = category.startswith("by:") and user is not None and user[1] == category[3:]
        rows = database.execute("select id, date, score_up, score_down, user, name, version, published "
                                "from saves where published = 1 or ?", (own,)).fetchall()
        if category.startswith("by:"):
            rows = [row for row in rows if row[4] == category[3:]]
        elif category == "Favourites":
            if user is None:
                return self.failure("Not signed in")
            favourites = {row[0] for row in
                          database.execute("select save from favourites where user = ?", (user[0],))}
            rows = [row for row in rows if row[0] in favourites]
        rows = [row for row in rows if all(word.lower() in row[5].lower() for word in words)]
        rows.sort(key=(lambda row: -row[1]) if by_date else (lambda row: -(row[2] - row[3])))
        self.json_reply({"Status": 1, "Count": len(rows),
                         "Saves": [{"ID": row[0], "Date": row[1], "ScoreUp": row[2], "ScoreDown": row[3],
                                    "Username": row[4], "Name": row[5], "Version": row[6],
                                    "Published": bool(row[7])} for row in rows[start:start + count]]})

    def tags(self):
        start, count = int(self.query.get("Start", 0)), int(self.query.get("Count", 20))
        query = self.query.get("Search_Query", "")
        rows = database.execute("select tag, count(*) from tags where tag like ? group by tag "
                                "order by count(*) desc, tag", ("%" + query + "%",)).fetchall()
        self.json_reply({"TagTotal": len(rows),
                         "Tags": [{"Tag": row[0], "Count": row[1]} for row in rows[start:start + count]]})

    def save_data(self):
        name = self.route[1:-len(".cgs")]
        save_id, _, date = name.partition("_")
        row = database.execute("select data, date from saves where id = ?", (save_id,)).fetchone()
        if row is None or not row[0] or (date and int(date) != row[1]):
            return self.reply(404, b"Not found")
        self.reply(200, row[0], "application/octet-stream")

    def save_thumbnail(self):
        save_id = int(THUMBNAIL_PATH.fullmatch(self.route).group(1))
        row = database.execute("select data from saves where id = ?", (save_id,)).fetchone()
        image = thumbnail_of(row[0]) if row is not None and row[0] else None
        if image is None:
            return self.reply(404, b"Not found")
        self.reply(200, image, "application/octet-stream")

    def avatar(self):
        name = urllib.parse.unquote(AVATAR_PATH.fullmatch(self.route).group(1))
        if database.execute("select 1 from users where name = ?", (name,)).fetchone() is None:
            return self.reply(404, b"Not found")
        self.reply(200, avatar_of(name), "application/octet-stream")

    def user_info(self):
        row = database.execute("select id, age, name, biography, location, website from users where name = ?",
                               (self.query.get("Name", ""),)).fetchone()
        if row is None:
            return self.failure("User not found", 404)
        saves = database.execute("select count(*), avg(score_up - score_down), max(score_up - score_down) "
                                 "from saves where user = ?", (row[2],)).fetchone()
        self.json_reply({"User": {"ID": row[0], "Age": row[1], "Username": row[2], "Biography": row[3],
                                  "Location": row[4], "Website": row[5],
                                  "Saves": {"Count": saves[0], "AverageScore": saves[1] or 0,
                                            "HighestScore": saves[2] or 0}}})

    def profile(self):
        user = self.session_user()
        if user is None:
            return self.failure("Not signed in")
        database.execute("update users set biography = ?, location = ? where id = ?",
                         (self.field("Biography"), self.field("Location"), user[0]))
        self.json_reply({"Status": 1})


ROUTES = {
    ("GET", "/Startup.json"): Handler.startup,
    ("GET", "/GBX/Startup.json"): Handler.mod_startup,
    ("POST", "/Login.json"): Handler.login,
    ("POST", "/Vote.api"): Handler.vote,
    ("POST", "/Browse/Comments.json"): Handler.comments,
    ("GET", "/Browse/Comments.json"): Handler.comments,
    ("POST", "/Browse/Report.json"): Handler.report,
    ("POST", "/Browse/View.json"): Handler.view,
    ("GET", "/Browse/View.json"): Handler.view,
    ("GET", "/Browse/Favourite.json"): Handler.favourite,
    ("GET", "/Browse/Delete.json"): Handler.delete,
    ("GET", "/Browse/EditTag.json"): Handler.edit_tag,
    ("POST", "/Save.api"): Handler.upload,
    ("GET", "/Browse.json"): Handler.browse,
    ("GET", "/Browse/Tags.json"): Handler.tags,
    ("GET", "/User.json"): Handler.user_info,
    ("POST", "/Profile.json"): Handler.profile,
}

THUMBNAIL_PATH = re.compile(r"/(\d+)(?:_\d+)?_small\.gbi")
AVATAR_PATH = re.compile(r"/avatars/([^/]+)\.gbi")
# GET routes whose paths carry a save ID or a user name.
PATH_ROUTES = [(THUMBNAIL_PATH, Handler.save_thumbnail), (AVATAR_PATH, Handler.avatar)]

def exit_with_parent():
    """Ends the server when the test that started it is gone, even when it crashed before stopping it."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


threading.Thread(target=exit_with_parent, daemon=True).start()
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
