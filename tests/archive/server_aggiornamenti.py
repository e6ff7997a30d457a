#!/usr/bin/python3
"""Loopback stand-in of the maker's update service, for the update tests.

GET /zelbobin/update.aspx   the reply given with --risposta ("{porta}" becomes the port)
HEAD, GET /setup.bin        --byte bytes, sent in small pieces with a pause between them
POST /zelbobin/insertticket.aspx?mode=login   a customer code for one known user, else NOLOGIN
POST /zelbobin/insertticket.aspx?mode=insert  the form's parts reported on stderr, --stato-ticket
anything else               404
Prints "PRONTO <port>" once listening; stops when its standard input closes.
"""
import argparse
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from email.parser import BytesParser
from email.policy import default
from urllib.parse import parse_qs, urlparse

ARGS = None


class Gestore(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _testa(self, codice, lunghezza, tipo="application/octet-stream"):
        self.send_response(codice)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(lunghezza))
        self.end_headers()

    def do_HEAD(self):
        if urlparse(self.path).path == "/setup.bin":
            self._testa(200, ARGS.byte)
        else:
            self._testa(404, 0)

    def do_POST(self):
        u = urlparse(self.path)
        corpo = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if u.path != "/zelbobin/insertticket.aspx":
            self._testa(404, 0)
            return
        modo = parse_qs(u.query).get("mode", [""])[0]
        if modo == "login":
            campi = parse_qs(corpo.decode(), keep_blank_values=True)
            buono = campi.get("email") == ["tecnico@example.it"] and campi.get("password") == ["p&ss=1 è"]
            risposta = b"123.7" if buono else b"NOLOGIN"
            self._testa(200, len(risposta), "text/html")
            self.wfile.write(risposta)
        elif modo == "insert":
            msg = BytesParser(policy=default).parsebytes(
                b"Content-Type: " + self.headers.get("Content-Type", "").encode() + b"\r\n\r\n" + corpo)
            parti = []
            for p in msg.iter_parts():
                nome = p.get_param("name", header="content-disposition")
                valore = p.get_payload(decode=True)
                parti.append({"nome": nome, "byte": len(valore),
                              "testo": valore.decode("utf-8", "replace") if nome != "allegato" else "",
                              "tipo": p.get_content_type()})
            sys.stderr.write("TICKET " + json.dumps(parti) + "\n")
            sys.stderr.flush()
            self._testa(ARGS.stato_ticket, 2, "text/html")
            self.wfile.write(b"OK")
        else:
            self._testa(404, 0)

    def do_GET(self):
        u = urlparse(self.path)
        if u.path == "/zelbobin/update.aspx":
            corpo = ARGS.risposta.replace("{porta}", str(self.server.server_address[1])).encode()
            sys.stderr.write("RICHIESTA " + self.path + "\n")
            sys.stderr.flush()
            self._testa(200, len(corpo), "text/html")
            self.wfile.write(corpo)
        elif u.path == "/setup.bin":
            self._testa(200, ARGS.byte)
            fatti = 0
            try:
                while fatti < ARGS.byte:
                    n = min(16384, ARGS.byte - fatti)
                    self.wfile.write(bytes((fatti + i) % 251 for i in range(n)))
                    fatti += n
                    time.sleep(ARGS.pausa)
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            self._testa(404, 0)


def main():
    global ARGS
    p = argparse.ArgumentParser()
    p.add_argument("--risposta", default="")
    p.add_argument("--byte", type=int, default=0)
    p.add_argument("--pausa", type=float, default=0.0)
    p.add_argument("--stato-ticket", type=int, default=200)
    ARGS = p.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Gestore)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PRONTO", server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
