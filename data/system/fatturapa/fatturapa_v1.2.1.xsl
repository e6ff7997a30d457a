<?xml version="1.0" encoding="UTF-8"?>
<!-- Reading view of a FatturaPA invoice (schema 1.2, formats FPA12 and FPR12) as
     HTML. Elements are matched by their local names, so the same sheet reads
     invoices of any namespace version; it reads only the document it is given. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes" doctype-system="about:legacy-compat"/>
  <xsl:decimal-format name="it" decimal-separator="," grouping-separator="."/>

  <xsl:template match="/">
    <html lang="it">
      <head>
        <meta charset="UTF-8"/>
        <title>Fattura elettronica <xsl:value-of select="*/FatturaElettronicaBody[1]/DatiGenerali/DatiGeneraliDocumento/Numero"/></title>
        <style>
          body { font-family: sans-serif; font-size: 10pt; margin: 2em; color: #222; }
          h1 { font-size: 14pt; margin: 0 0 .5em 0; }
          h2 { font-size: 11pt; margin: 1.2em 0 .4em 0; border-bottom: 1px solid #888; }
          table { border-collapse: collapse; width: 100%; margin-bottom: .8em; }
          th, td { border: 1px solid #bbb; padding: 3px 6px; vertical-align: top; text-align: left; }
          th { background: #eee; }
          td.num { text-align: right; white-space: nowrap; }
          .soggetti { display: flex; gap: 2em; }
          .soggetti > div { flex: 1; border: 1px solid #bbb; padding: .5em 1em; }
          .etichetta { color: #666; }
          .versione { color: #666; font-size: 8pt; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="*[local-name()='FatturaElettronica']"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*[local-name()='FatturaElettronica']">
    <xsl:variable name="h" select="FatturaElettronicaHeader"/>
    <p class="versione">Versione <xsl:value-of select="@versione"/> - progressivo di invio
      <xsl:value-of select="$h/DatiTrasmissione/ProgressivoInvio"/> - codice destinatario
      <xsl:value-of select="$h/DatiTrasmissione/CodiceDestinatario"/>
      <xsl:if test="$h/DatiTrasmissione/PECDestinatario"> - PEC destinatario <xsl:value-of select="$h/DatiTrasmissione/PECDestinatario"/></xsl:if>
    </p>
    <div class="soggetti">
      <div>
        <h2>Cedente / prestatore</h2>
        <xsl:apply-templates select="$h/CedentePrestatore" mode="soggetto"/>
        <xsl:if test="$h/CedentePrestatore/DatiAnagrafici/RegimeFiscale">
          <div><span class="etichetta">Regime fiscale: </span><xsl:value-of select="$h/CedentePrestatore/DatiAnagrafici/RegimeFiscale"/></div>
        </xsl:if>
      </div>
      <div>
        <h2>Cessionario / committente</h2>
        <xsl:apply-templates select="$h/CessionarioCommittente" mode="soggetto"/>
      </div>
    </div>
    <xsl:if test="$h/TerzoIntermediarioOSoggettoEmittente">
      <h2>Terzo intermediario o soggetto emittente</h2>
      <xsl:apply-templates select="$h/TerzoIntermediarioOSoggettoEmittente" mode="soggetto"/>
    </xsl:if>
    <xsl:apply-templates select="FatturaElettronicaBody"/>
  </xsl:template>

  <xsl:template match="*" mode="soggetto">
    <xsl:variable name="a" select="DatiAnagrafici/Anagrafica"/>
    <div><strong>
      <xsl:value-of select="$a/Denominazione"/>
      <xsl:value-of select="$a/Titolo"/><xsl:text> </xsl:text>
      <xsl:value-of select="$a/Nome"/><xsl:text> </xsl:text>
      <xsl:value-of select="$a/Cognome"/>
    </strong></div>
    <xsl:if test="DatiAnagrafici/IdFiscaleIVA">
      <div><span class="etichetta">Partita IVA: </span>
        <xsl:value-of select="DatiAnagrafici/IdFiscaleIVA/IdPaese"/><xsl:value-of select="DatiAnagrafici/IdFiscaleIVA/IdCodice"/></div>
    </xsl:if>
    <xsl:if test="DatiAnagrafici/CodiceFiscale">
      <div><span class="etichetta">Codice fiscale: </span><xsl:value-of select="DatiAnagrafici/CodiceFiscale"/></div>
    </xsl:if>
    <xsl:for-each select="Sede">
      <div>
        <xsl:value-of select="Indirizzo"/>
        <xsl:if test="NumeroCivico"><xsl:text> </xsl:text><xsl:value-of select="NumeroCivico"/></xsl:if>
        <xsl:text> - </xsl:text><xsl:value-of select="CAP"/><xsl:text> </xsl:text><xsl:value-of select="Comune"/>
        <xsl:if test="Provincia"> (<xsl:value-of select="Provincia"/>)</xsl:if>
        <xsl:text> </xsl:text><xsl:value-of select="Nazione"/>
      </div>
    </xsl:for-each>
    <xsl:for-each select="Contatti/*">
      <div><span class="etichetta"><xsl:value-of select="local-name()"/>: </span><xsl:value-of select="."/></div>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="FatturaElettronicaBody">
    <xsl:variable name="g" select="DatiGenerali/DatiGeneraliDocumento"/>
    <h1>
      <xsl:call-template name="tipo-documento"><xsl:with-param name="codice" select="$g/TipoDocumento"/></xsl:call-template>
      n. <xsl:value-of select="$g/Numero"/> del <xsl:call-template name="data"><xsl:with-param name="d" select="$g/Data"/></xsl:call-template>
    </h1>
    <xsl:for-each select="$g/Causale">
      <div><xsl:value-of select="."/></div>
    </xsl:for-each>
    <xsl:if test="DatiGenerali/DatiOrdineAcquisto | DatiGenerali/DatiContratto | DatiGenerali/DatiConvenzione | DatiGenerali/DatiFattureCollegate">
      <h2>Documenti collegati</h2>
      <table>
        <tr><th>Tipo</th><th>Documento</th><th>Data</th><th>Commessa / CUP / CIG</th></tr>
        <xsl:for-each select="DatiGenerali/DatiOrdineAcquisto | DatiGenerali/DatiContratto | DatiGenerali/DatiConvenzione | DatiGenerali/DatiFattureCollegate">
          <tr>
            <td><xsl:value-of select="local-name()"/></td>
            <td><xsl:value-of select="IdDocumento"/></td>
            <td><xsl:call-template name="data"><xsl:with-param name="d" select="Data"/></xsl:call-template></td>
            <td><xsl:value-of select="CodiceCommessaConvenzione"/><xsl:text> </xsl:text><xsl:value-of select="CodiceCUP"/><xsl:text> </xsl:text><xsl:value-of select="CodiceCIG"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>

    <h2>Dettaglio</h2>
    <table>
      <tr><th>N.</th><th>Descrizione</th><th>Quantità</th><th>Prezzo unitario</th><th>Sconto</th><th>Totale</th><th>IVA %</th><th>Natura</th></tr>
      <xsl:for-each select="DatiBeniServizi/DettaglioLinee">
        <tr>
          <td class="num"><xsl:value-of select="NumeroLinea"/></td>
          <td><xsl:value-of select="Descrizione"/><xsl:if test="Ritenuta"> (soggetto a ritenuta)</xsl:if></td>
          <td class="num"><xsl:value-of select="Quantita"/><xsl:text> </xsl:text><xsl:value-of select="UnitaMisura"/></td>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="PrezzoUnitario"/></xsl:call-template></td>
          <td class="num"><xsl:for-each select="ScontoMaggiorazione"><xsl:value-of select="Tipo"/><xsl:text> </xsl:text><xsl:value-of select="Percentuale"/><xsl:call-template name="importo"><xsl:with-param name="v" select="Importo"/></xsl:call-template></xsl:for-each></td>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="PrezzoTotale"/></xsl:call-template></td>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="AliquotaIVA"/></xsl:call-template></td>
          <td><xsl:value-of select="Natura"/></td>
        </tr>
      </xsl:for-each>
    </table>

    <xsl:if test="$g/DatiCassaPrevidenziale">
      <h2>Cassa previdenziale</h2>
      <table>
        <tr><th>Tipo</th><th>Aliquota %</th><th>Imponibile</th><th>Contributo</th><th>IVA %</th></tr>
        <xsl:for-each select="$g/DatiCassaPrevidenziale">
          <tr>
            <td><xsl:value-of select="TipoCassa"/></td>
            <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="AlCassa"/></xsl:call-template></td>
            <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="ImponibileCassa"/></xsl:call-template></td>
            <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="ImportoContributoCassa"/></xsl:call-template></td>
            <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="AliquotaIVA"/></xsl:call-template></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>

    <h2>Riepilogo IVA</h2>
    <table>
      <tr><th>IVA %</th><th>Natura</th><th>Imponibile</th><th>Imposta</th><th>Esigibilità</th><th>Riferimento normativo</th></tr>
      <xsl:for-each select="DatiBeniServizi/DatiRiepilogo">
        <tr>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="AliquotaIVA"/></xsl:call-template></td>
          <td><xsl:value-of select="Natura"/></td>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="ImponibileImporto"/></xsl:call-template></td>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="Imposta"/></xsl:call-template></td>
          <td><xsl:value-of select="EsigibilitaIVA"/></td>
          <td><xsl:value-of select="RiferimentoNormativo"/></td>
        </tr>
      </xsl:for-each>
    </table>

    <table>
      <xsl:for-each select="$g/DatiRitenuta">
        <tr><th>Ritenuta <xsl:value-of select="TipoRitenuta"/> (<xsl:call-template name="importo"><xsl:with-param name="v" select="AliquotaRitenuta"/></xsl:call-template> %)</th>
          <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="ImportoRitenuta"/></xsl:call-template></td></tr>
      </xsl:for-each>
      <xsl:if test="$g/DatiBollo">
        <tr><th>Bollo virtuale</th><td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="$g/DatiBollo/ImportoBollo"/></xsl:call-template></td></tr>
      </xsl:if>
      <xsl:if test="$g/ImportoTotaleDocumento">
        <tr><th>Totale documento</th><td class="num"><strong><xsl:call-template name="importo"><xsl:with-param name="v" select="$g/ImportoTotaleDocumento"/></xsl:call-template></strong></td></tr>
      </xsl:if>
    </table>

    <xsl:if test="DatiPagamento">
      <h2>Pagamento</h2>
      <table>
        <tr><th>Condizioni</th><th>Modalità</th><th>Scadenza</th><th>Importo</th><th>IBAN</th></tr>
        <xsl:for-each select="DatiPagamento/DettaglioPagamento">
          <tr>
            <td><xsl:value-of select="../CondizioniPagamento"/></td>
            <td><xsl:value-of select="ModalitaPagamento"/></td>
            <td><xsl:call-template name="data"><xsl:with-param name="d" select="DataScadenzaPagamento"/></xsl:call-template></td>
            <td class="num"><xsl:call-template name="importo"><xsl:with-param name="v" select="ImportoPagamento"/></xsl:call-template></td>
            <td><xsl:value-of select="IBAN"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>

    <xsl:if test="Allegati">
      <h2>Allegati</h2>
      <ul>
        <xsl:for-each select="Allegati">
          <li><xsl:value-of select="NomeAttachment"/><xsl:if test="DescrizioneAttachment"> - <xsl:value-of select="DescrizioneAttachment"/></xsl:if></li>
        </xsl:for-each>
      </ul>
    </xsl:if>
  </xsl:template>

  <xsl:template name="importo">
    <xsl:param name="v"/>
    <xsl:if test="string($v) != ''">
      <xsl:choose>
        <xsl:when test="string(number($v)) = 'NaN'"><xsl:value-of select="$v"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="format-number(number($v), '#.##0,00', 'it')"/></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <xsl:template name="data">
    <xsl:param name="d"/>
    <xsl:if test="string-length($d) = 10">
      <xsl:value-of select="concat(substring($d, 9, 2), '/', substring($d, 6, 2), '/', substring($d, 1, 4))"/>
    </xsl:if>
  </xsl:template>

  <xsl:template name="tipo-documento">
    <xsl:param name="codice"/>
    <xsl:choose>
      <xsl:when test="$codice = 'TD01'">Fattura</xsl:when>
      <xsl:when test="$codice = 'TD02'">Acconto/anticipo su fattura</xsl:when>
      <xsl:when test="$codice = 'TD03'">Acconto/anticipo su parcella</xsl:when>
      <xsl:when test="$codice = 'TD04'">Nota di credito</xsl:when>
      <xsl:when test="$codice = 'TD05'">Nota di debito</xsl:when>
      <xsl:when test="$codice = 'TD06'">Parcella</xsl:when>
      <xsl:otherwise>Documento <xsl:value-of select="$codice"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
