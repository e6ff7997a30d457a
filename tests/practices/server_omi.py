#!/usr/bin/python3
"""Loopback stand-in of the OMI consultation site for the valuation tests.

GET /servizi/Consultazione/ricerca.htm?...&co=X...
    X.html in --cartella      200, the page as Latin-1 text/html
    X.status in --cartella    that status code
    co=CHIUDI                 the connection closed without an answer
    anything else             404
Every query string received is appended to --registro, one a line.
Prints "PRONTO <port>" once listening; stops when its standard input closes.
"""
import argparse
import os
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


class Gestore(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _rispondi(self, codice, corpo, tipo):
        self.send_response(codice)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def do_GET(self):
        u = urlparse(self.path)
        with open(self.server.registro, "a") as r:
            r.write(u.query + "\n")
        co = parse_qs(u.query).get("co", [""])[0]
        base = os.path.join(self.server.cartella, os.path.basename(co))
        if u.path != "/servizi/Consultazione/ricerca.htm":
            self._rispondi(404, b"non trovato", "text/plain")
        elif co and os.path.isfile(base + ".html"):
            with open(base + ".html", "rb") as f:
                self._rispondi(200, f.read(), "text/html; charset=ISO-8859-1")
        elif co and os.path.isfile(base + ".status"):
            with open(base + ".status") as f:
                self._rispondi(int(f.read().strip()), b"errore", "text/plain")
        elif co == "CHIUDI":
            self.close_connection = True
            self.connection.shutdown(2)
        else:
            self._rispondi(404, b"non trovato", "text/plain")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cartella", required=True)
    p.add_argument("--registro", required=True)
    p.add_argument("--cert")
    p.add_argument("--chiave")
    a = p.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Gestore)
    server.cartella = a.cartella
    server.registro = a.registro
    if a.cert:
        contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contesto.load_cert_chain(a.cert, a.chiave)
        server.socket = contesto.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PRONTO %d" % server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
