#!/usr/bin/python3
"""Loopback SMTP server for the mail tests (aiosmtpd).

Every accepted message is written to the folder as NNN.eml (the bytes received)
and NNN.json (envelope and what Python's own MIME parser reads in it), so the test
checks our messages against an independent reader. Recipients starting with
"rifiutato@" are refused with 550. Prints "PRONTO <port>" once it accepts
connections, then serves until its standard input closes or it is killed.
"""
import argparse
import asyncio
import base64
import json
import os
import socket
import ssl
import sys
import threading
from email import policy
from email.parser import BytesParser

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Gestore:
    def __init__(self, cartella):
        self.cartella = cartella
        self.contatore = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("rifiutato@"):
            return "550 5.1.1 Destinatario sconosciuto"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.contatore += 1
        base = os.path.join(self.cartella, "%03d" % self.contatore)
        grezzo = envelope.original_content or envelope.content
        msg = BytesParser(policy=policy.default).parsebytes(grezzo)
        allegati = []
        corpo = None
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            if parte.get_content_disposition() == "attachment":
                allegati.append({
                    "nome": parte.get_filename(),
                    "tipo": parte.get_content_type(),
                    "contenuto": base64.b64encode(parte.get_payload(decode=True)).decode(),
                })
            elif corpo is None and parte.get_content_type() == "text/plain":
                corpo = parte.get_content()
        riepilogo = {
            "mittente": envelope.mail_from,
            "destinatari": envelope.rcpt_tos,
            "oggetto": str(msg["subject"]),
            "da": str(msg["from"]),
            "corpo": corpo,
            "allegati": allegati,
            "tls": session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None,
            "autenticato": bool(getattr(session, "authenticated", False)),
            "difetti": [str(d) for d in msg.defects],
        }
        with open(base + ".eml", "wb") as f:
            f.write(grezzo)
        with open(base + ".json.tmp", "w", encoding="utf-8") as f:
            json.dump(riepilogo, f, ensure_ascii=False)
        os.replace(base + ".json.tmp", base + ".json")
        return "250 Message accepted for delivery"


class ControllerTls(Controller):
    """Implicit TLS: the listening socket is wrapped; the readiness probe speaks TLS without checks."""

    def _trigger_server(self):
        contesto = ssl.create_default_context()
        contesto.check_hostname = False
        contesto.verify_mode = ssl.CERT_NONE
        with socket.create_connection((self.hostname, self.port), 1.0) as s:
            with contesto.wrap_socket(s) as t:
                t.recv(1024)


def porta_libera():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cartella", required=True)
    p.add_argument("--modo", choices=["chiaro", "starttls", "implicito"], default="starttls")
    p.add_argument("--cert")
    p.add_argument("--chiave")
    p.add_argument("--utente")
    p.add_argument("--password")
    a = p.parse_args()

    contesto = None
    if a.modo != "chiaro":
        contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contesto.load_cert_chain(a.cert, a.chiave)

    def autentica(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and auth_data.login == a.utente.encode() \
                and auth_data.password == a.password.encode():
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False)

    parametri = {}
    if a.utente:
        parametri.update(authenticator=autentica, auth_required=True, auth_require_tls=(a.modo == "starttls"))
    if a.modo == "starttls":
        parametri.update(tls_context=contesto, require_starttls=True)

    gestore = Gestore(a.cartella)
    porta = porta_libera()
    if a.modo == "implicito":
        controller = ControllerTls(gestore, hostname="127.0.0.1", port=porta, ssl_context=contesto, **parametri)
    else:
        controller = Controller(gestore, hostname="127.0.0.1", port=porta, **parametri)
    controller.start()
    print("PRONTO %d" % porta, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
