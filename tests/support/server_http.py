#!/usr/bin/python3
"""Loopback HTTP(S) server for the net tests.

GET /dati?n=N      N bytes (byte i is i % 251)
POST /eco          the body back, its content type in X-Tipo-Ricevuto
GET /redirect      302 to /dati?n=10
GET /redirect-ftp  302 to an ftp address
GET /file          the file given with --file (text/calendar)
anything else      404
Prints "PRONTO <port>" once listening; stops when its standard input closes.
"""
import argparse
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


class Gestore(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _rispondi(self, codice, corpo, tipo="application/octet-stream", extra=None):
        self.send_response(codice)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(corpo)

    def do_GET(self):
        u = urlparse(self.path)
        if u.path == "/dati":
            n = int(parse_qs(u.query).get("n", ["0"])[0])
            self._rispondi(200, bytes(i % 251 for i in range(n)))
        elif u.path == "/file" and self.server.file:
            with open(self.server.file, "rb") as f:
                self._rispondi(200, f.read(), "text/calendar; charset=utf-8")
        elif u.path == "/redirect":
            self._rispondi(302, b"", extra={"Location": "/dati?n=10"})
        elif u.path == "/redirect-ftp":
            self._rispondi(302, b"", extra={"Location": "ftp://127.0.0.1:9/x"})
        else:
            self._rispondi(404, "non trovato".encode(), "text/plain; charset=utf-8")

    def do_POST(self):
        corpo = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if urlparse(self.path).path == "/eco":
            self._rispondi(200, corpo, "text/plain; charset=utf-8",
                           {"X-Tipo-Ricevuto": self.headers.get("Content-Type", "")})
        else:
            self._rispondi(404, b"")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--chiave")
    p.add_argument("--file")
    a = p.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Gestore)
    server.file = a.file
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
