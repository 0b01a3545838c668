// Renders ZPL labels to PNG files with zpl-renderer-js: render_zpl.cjs FILE.zpl OUTDIR WIDTH_MM HEIGHT_MM DPMM.
// Writes OUTDIR/label-N.png, one per ^XA ... ^XZ format. The renderer is looked for in
// KORVADEL_NODE_MODULES, else in /opt/korvadel-node/node_modules, where scripts/install-deps puts it.
const fs = require("node:fs");
const path = require("node:path");
const moduleDir = process.env.KORVADEL_NODE_MODULES || "/opt/korvadel-node/node_modules";
const { ready } = require(moduleDir ? path.join(moduleDir, "zpl-renderer-js") : "zpl-renderer-js");

(async () => {
    const [file, outDir, widthMm, heightMm, dpmm] = process.argv.slice(2);
    const { api } = await ready;
    const zpl = fs.readFileSync(file, "utf8");
    const labels = await api.zplToBase64MultipleAsync(zpl, Number(widthMm), Number(heightMm), Number(dpmm));
    labels.forEach((png, i) => fs.writeFileSync(path.join(outDir, `label-${i + 1}.png`), Buffer.from(png, "base64")));
    console.log(labels.length);
})().catch((e) => {
    console.error(String(e));
    process.exit(1);
});
