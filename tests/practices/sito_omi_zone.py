#!/usr/bin/python3
"""The OMI consultation site's stand-in for the embedded browser's walk: as
server_omi.py, but a zone's quotations (level 4, with linkzonastrada) are
the page named after the zone, so one municipality serves its zones and a page of
its own for each of them."""
import os
import sys
from urllib.parse import parse_qs, urlparse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import server_omi  # noqa: E402


class GestoreZone(server_omi.Gestore):
    def do_GET(self):
        q = parse_qs(urlparse(self.path).query)
        zona = q.get("linkzonastrada", [""])[0]
        if zona:
            self.path = self.path.replace("&co=" + q.get("co", [""])[0] + "&", "&co=" + zona + "&")
        super().do_GET()


if __name__ == "__main__":
    server_omi.Gestore = GestoreZone
    server_omi.main()
