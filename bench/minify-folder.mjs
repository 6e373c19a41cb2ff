// html-minifier-terser (removeComments, collapseWhitespace) over every file of a folder, one
// after the other in this one process, each written under its name into another folder; says
// how many pages it minified (on standard error) and, for a page it could not parse, copies it as
// it was.
//   node bench/minify-folder.mjs NODE_MODULES FROM TO
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

const [modules, from, to] = process.argv.slice(2);
const { minify } = createRequire(join(modules, "/"))("html-minifier-terser");
let minified = 0;
const failed = [];
for (const name of readdirSync(from).sort()) {
    const page = readFileSync(join(from, name), "latin1");
    let out = page;
    try {
        out = await minify(page, { removeComments: true, collapseWhitespace: true });
        ++minified;
    } catch (error) {
        failed.push(name);
    }
    writeFileSync(join(to, name), out, "latin1");
}
console.error(`${minified} pages minified, ${failed.length} not parsed: ${failed.join(" ")}`);
