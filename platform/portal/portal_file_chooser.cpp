// FileChooser.SaveFile over a private session-bus connection: the call, then its Response
// signal, read in short slices so the caller's window keeps painting.
#include "platform/portal/portal_file_chooser.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace tovik {
namespace {

// Asks the desktop portal for a save dialog and turns its answer into a PortalSaveResult.
// AskPortalToSave opens a private bus connection, works out the request path the answer should
// come on, subscribes to Response signals and only then sends the call that SaveFileCall builds.
// AwaitResponse alternates between the caller's pump and short bus reads until the matching signal
// reaches ReadResponse, which takes the first URI and passes it to PathFromFileUri. Failures along
// the way become kUnavailable with a reason, and the connection closes when the request ends.
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr int kSliceMs = 30;  // longest time between two pumps, milliseconds
constexpr int kReplyMs = 10000;  // longest wait for SaveFile's reply (a portal being started)

// A private connection has to be closed before its last reference is dropped, so the two calls
// must stay in this order.
struct ConnectionCloser {
  void operator()(DBusConnection* c) const {
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
struct MessageUnref {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

PortalSaveResult Unavailable(std::string why) {
  return {PortalSaveResult::Kind::kUnavailable, "", std::move(why)};
}

// The session bus's address, never one libdbus would start a bus for.
std::string SessionBusAddress() {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return "";
  const std::string socket = std::string(runtime) + "/bus";
  struct stat st;
  if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return "";
  return "unix:path=" + socket;
}

Connection OpenSessionBus(std::string* why) {
  const std::string address = SessionBusAddress();
  if (address.empty()) {
    *why = "no session bus";
    return nullptr;
  }
  DBusError err;
  dbus_error_init(&err);
  Connection c(dbus_connection_open_private(address.c_str(), &err));
  // Registering gives the connection its unique name, which RequestPath reads later. If it fails,
  // reset() closes the connection, while err still holds the message for the next line.
  if (c && !dbus_bus_register(c.get(), &err)) c.reset();
  if (!c) *why = std::string("the session bus cannot be reached: ") + (err.message ? err.message : "?");
  dbus_error_free(&err);
  // Losing the bus must not end the process; AwaitResponse sees the loss as a failed read and
  // reports it.
  if (c) dbus_connection_set_exit_on_disconnect(c.get(), FALSE);
  return c;
}

// The request object the portal will answer on: our unique name without ':' and with '.'
// as '_', then the token.
std::string RequestPath(DBusConnection* c, const std::string& token) {
  // With the unique name ":1.42" and the token "tovik900_1" the result ends in
  // "/request/1_42/tovik900_1".
  std::string sender = dbus_bus_get_unique_name(c);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& ch : sender)
    if (ch == '.') ch = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Appends one {sv} entry. Containers close in the reverse order of opening, and the basic appends
// take the address of a char pointer, which is why the text goes through the local v.
void AppendStringEntry(DBusMessageIter* dict, const char* key, const std::string& value) {
  DBusMessageIter entry, variant;
  const char* v = value.c_str();
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &v);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// The folder as bytes with a closing NUL, as the portal takes it.
void AppendFolderEntry(DBusMessageIter* dict, const std::string& folder) {
  DBusMessageIter entry, variant, bytes;
  const char* key = "current_folder";
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "ay", &variant);
  dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "y", &bytes);
  const char* data = folder.c_str();
  // The count includes the terminator that c_str() guarantees: "/tmp" has size 4 and goes out as 5
  // bytes.
  dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, static_cast<int>(folder.size() + 1));
  dbus_message_iter_close_container(&variant, &bytes);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

// "filters": [("Bitmaps", [(0, "*.bmp")])].
void AppendFilterEntry(DBusMessageIter* dict) {
  DBusMessageIter entry, variant, filters, filter, patterns, pattern;
  const char* key = "filters";
  const char* label = "Bitmaps";
  const char* glob = "*.bmp";
  const dbus_uint32_t kind = 0;
  // Arrays and variants need the signature of their contents up front, while dict entries and
  // structs take null. The signatures shrink with the nesting: a(sa(us)) for the variant, (sa(us))
  // for one filter, (us) for one pattern.
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
  dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
  dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
  dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &label);
  dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
  dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
  dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kind);
  dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &glob);
  dbus_message_iter_close_container(&patterns, &pattern);
  dbus_message_iter_close_container(&filter, &patterns);
  dbus_message_iter_close_container(&filters, &filter);
  dbus_message_iter_close_container(&variant, &filters);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

Message SaveFileCall(const PortalSaveRequest& request, const std::string& token) {
  Message m(dbus_message_new_method_call(kPortal, kPortalPath, kChooser, "SaveFile"));
  if (!m) return nullptr;
  DBusMessageIter args, dict;
  const char* parent = "";
  const char* title = request.title.c_str();
  dbus_message_iter_init_append(m.get(), &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
  AppendStringEntry(&dict, "handle_token", token);
  AppendStringEntry(&dict, "current_name", request.name);
  std::string folder = request.folder;
  // "/tmp/" becomes "/tmp", but the root "/" has size 1 and stays whole. An empty folder leaves
  // the entry out.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty()) AppendFolderEntry(&dict, folder);
  AppendFilterEntry(&dict);
  dbus_message_iter_close_container(&args, &dict);
  return m;
}

// The first entry of "uris" in the results a{sv}; nothing when it is missing or mistyped.
std::optional<std::string> FirstUri(DBusMessageIter* results) {
  if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return std::nullopt;
  DBusMessageIter dict;
  for (dbus_message_iter_recurse(results, &dict); dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&dict)) {
    DBusMessageIter entry, variant, uris;
    const char* key = nullptr;
    dbus_message_iter_recurse(&dict, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    dbus_message_iter_get_basic(&entry, &key);
    // The step to the value runs only for the matching key, because of the short circuit; it moves
    // entry from the key to its variant.
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return std::nullopt;
    dbus_message_iter_recurse(&variant, &uris);
    // An empty array has no string at its first position, so it also ends here.
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return std::nullopt;
    const char* uri = nullptr;
    dbus_message_iter_get_basic(&uris, &uri);
    // uri points into the message, so the text is copied before the message is released.
    return std::string(uri);
  }
  return std::nullopt;
}

// Reads the Response signal's (u response, a{sv} results).
PortalSaveResult ReadResponse(DBusMessage* signal) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(signal, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
    return Unavailable("the portal's answer has no response code");
  dbus_uint32_t code = 2;
  dbus_message_iter_get_basic(&args, &code);
  if (code == 1) return {PortalSaveResult::Kind::kCancelled, "", ""};
  if (code != 0) return Unavailable("the portal's dialog ended with code " + std::to_string(code));
  // Without a second argument the iterator ends up on no array, and FirstUri answers with nothing.
  dbus_message_iter_next(&args);
  const auto uri = FirstUri(&args);
  if (!uri) return Unavailable("the portal's answer names no file");
  auto path = PathFromFileUri(*uri);
  if (!path) return Unavailable("the portal's answer is not a local file name: " + *uri);
  return {PortalSaveResult::Kind::kChosen, std::move(*path), ""};
}

// Accepts the path predicted from the token or the one the reply named. Before the reply b is
// still empty and matches nothing, since an object path has at least its "/".
bool IsResponseOn(DBusMessage* m, const std::string& a, const std::string& b) {
  if (!dbus_message_is_signal(m, kRequest, "Response")) return false;
  const char* path = dbus_message_get_path(m);
  return path && (a == path || b == path);
}

// The object path in SaveFile's reply, or why there is none.
std::optional<std::string> ReplyHandle(DBusMessage* reply, std::string* why) {
  if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
    *why = std::string("the portal refused: ") + (dbus_message_get_error_name(reply) ?: "?");
    return std::nullopt;
  }
  const char* handle = nullptr;
  if (!dbus_message_get_args(reply, nullptr, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID)) {
    *why = "the portal's reply has no request object";
    return std::nullopt;
  }
  return std::string(handle);
}

// Takes messages until the Response comes, the deadline passes or the bus goes away.
PortalSaveResult AwaitResponse(DBusConnection* c, dbus_uint32_t serial, const std::string& expected,
                               const PortalSaveRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  // Both deadlines count from the same start. With the default 120000 ms a silent portal is given
  // up after about 10000 ms, while one that has replied gets the full time; a timeout of 5000 ms
  // ends the wait first in either case.
  const auto deadline = start + std::chrono::milliseconds(request.timeout_ms);
  const auto reply_deadline = start + std::chrono::milliseconds(kReplyMs);
  std::string handle;
  bool replied = false;
  for (auto now = start; now < deadline && (replied || now < reply_deadline); now = std::chrono::steady_clock::now()) {
    if (request.pump) request.pump();
    // Blocks for at most one slice, and also sends what is still queued, such as the call itself.
    // False means the connection is gone.
    if (!dbus_connection_read_write(c, kSliceMs)) return Unavailable("the session bus went away");
    // One read can bring in several messages, so the queue is emptied before the next wait; each
    // message is released at the end of its turn.
    while (Message m{dbus_connection_pop_message(c)}) {
      // The reply and the signal can come in either order: a Response on the expected path is
      // accepted even before the reply has filled in handle.
      if (dbus_message_get_reply_serial(m.get()) == serial) {
        std::string why;
        auto h = ReplyHandle(m.get(), &why);
        if (!h) return Unavailable(why);
        handle = *h;
        replied = true;
      } else if (IsResponseOn(m.get(), expected, handle)) {
        return ReadResponse(m.get());
      }
    }
  }
  return Unavailable(replied ? "the portal's dialog gave no answer in time" : "the portal did not reply in time");
}

// Process id plus a running number: process 900 makes "tovik900_1", then "tovik900_2", so
// successive requests of one run get different paths.
std::string NextToken() {
  static unsigned counter = 0;
  return "tovik" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

PortalSaveResult AskPortalToSave(const PortalSaveRequest& request) {
  std::string why;
  Connection c = OpenSessionBus(&why);
  if (!c) return Unavailable(why);
  const std::string token = NextToken();
  const std::string expected = RequestPath(c.get(), token);
  // Every Response from the portal: the request object may differ from the expected one.
  const std::string rule = std::string("type='signal',interface='") + kRequest + "',member='Response'";
  // The rule must go out before the call, or a quick Response could be missed. With a null error
  // argument the function does not wait for the bus to confirm.
  dbus_bus_add_match(c.get(), rule.c_str(), nullptr);
  Message call = SaveFileCall(request, token);
  dbus_uint32_t serial = 0;
  // Sending only queues the call and sets serial, by which AwaitResponse recognises the reply.
  if (!call || !dbus_connection_send(c.get(), call.get(), &serial)) return Unavailable("out of memory");
  return AwaitResponse(c.get(), serial, expected, request);
}

}  // namespace tovik
