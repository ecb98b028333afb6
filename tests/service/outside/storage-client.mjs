// The storage's own official client (npm @azure/storage-blob, installed by tools/setup beside the emulator)
// trying what an access query allows. Reads a JSON list of attempts from its first argument:
//   [{"name": "...", "url": "<container address with its query>", "action": "read|write|delete|list|
//     deleteContainer|createContainer", "blob": "<name>"}]
// and prints, as JSON, for each attempt whether the storage allowed it and the status and code it answered.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../../../tools/azurite/package.json"));
const { ContainerClient } = require("@azure/storage-blob");

async function attempt({ url, action, blob }) {
    const container = new ContainerClient(url);
    switch (action) {
    case "read":
        return (await container.getBlobClient(blob).downloadToBuffer()).toString("base64");
    case "write": {
        const text = Buffer.from("written by an outside client");
        await container.getBlockBlobClient(blob).upload(text, text.length);
        return "";
    }
    case "delete":
        await container.getBlobClient(blob).delete();
        return "";
    case "list": {
        const names = [];
        for await (const item of container.listBlobsFlat())
            names.push(item.name);
        return names.join(",");
    }
    case "deleteContainer":
        await container.delete();
        return "";
    case "createContainer":
        await container.create();
        return "";
    default:
        throw new Error("unknown action " + action);
    }
}

const results = [];
for (const one of JSON.parse(process.argv[2])) {
    try {
        const value = await attempt(one);
        results.push({ name: one.name, ok: true, value });
    } catch (error) {
        results.push({ name: one.name, ok: false, status: error.statusCode ?? 0, code: error.code ?? String(error) });
    }
}
process.stdout.write(JSON.stringify(results));
