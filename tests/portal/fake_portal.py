#!/usr/bin/env python3
"""A stand-in for the desktop portal's FileChooser on a private bus, for the tests.

The proposed file name picks the answer: "cancel.bmp" cancels, "bad.bmp" answers a URI that is
not a local file, "silent.bmp" never answers, "error.bmp" fails the call; any other name is
chosen in the proposed folder (with a space and a percent sign, percent-encoded)."""
import sys
import urllib.parse

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

REQUEST = "org.freedesktop.portal.Request"


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.bus = bus
        self.requests = []

    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}",
                         out_signature="o", sender_keyword="sender")
    def SaveFile(self, parent, title, options, sender=None):
        name = str(options.get("current_name", ""))
        if name == "error.bmp":
            raise dbus.exceptions.DBusException("refused", name="org.freedesktop.portal.Error.Failed")
        folder = bytes(options.get("current_folder", b"")).rstrip(b"\0").decode()
        filters = options.get("filters", [])
        token = str(options["handle_token"])
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
            sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        self.requests.append(request)
        if name != "silent.bmp":
            GLib.timeout_add(50, self.answer, request, name, folder, filters)
        return dbus.ObjectPath(path)

    def answer(self, request, name, folder, filters):
        if name == "cancel.bmp":
            request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            return False
        if name == "bad.bmp":
            uri = "http://example.org/x.bmp"
        else:
            # The chosen file tells the test what the call sent: folder, filters, title.
            ok = filters == [("Bitmaps", [(0, "*.bmp")])]
            chosen = folder + "/" + ("dog 100%" if ok else "no-filter")
            uri = "file://" + urllib.parse.quote(chosen)
        request.Response(dbus.UInt32(0), dbus.Dictionary(
            {"uris": dbus.Array([uri], signature="s")}, signature="sv"))
        return False


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
    portal = Portal(bus)
    with open(sys.argv[1], "w") as ready:
        ready.write("ready\n")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
