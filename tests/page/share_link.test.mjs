// A recording as a link (web/page/share_link.js): base64url both ways, the script packed and
// unpacked whole, and a link from outside read within bounds or refused in one line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import {
  fromBase64Url,
  linkTo,
  packRecording,
  recordingOfFragment,
  toBase64Url,
  unpackRecording,
} from '../../web/page/share_link.js';

const DAMAGED = /^Link do nagrania jest uszkodzony albo niepełny/;
const TOO_LARGE = /^Nagranie jest większe niż 1 MiB, najwięcej, ile gra odtwarza\.$/;
const MIB = 1024 * 1024;

const BASE64URL = [
  { what: 'nothing', bytes: [], text: '' },
  { what: 'one byte', bytes: [0xfb], text: '-w' },
  { what: 'two bytes', bytes: [0xff, 0xe0], text: '_-A' },
  { what: 'three bytes', bytes: [0, 1, 2], text: 'AAEC' },
];

for (const { what, bytes, text } of BASE64URL) {
  test(`base64url of ${what}: no padding, - and _ for + and /`, () => {
    assert.equal(toBase64Url(new Uint8Array(bytes)), text);
    assert.deepEqual(Array.from(fromBase64Url(text)), bytes);
  });
}

test('base64url: every byte value, across the encoder\'s chunks, comes back', () => {
  const bytes = new Uint8Array(0x8000 * 2 + 7).map((_, i) => (i * 7919) & 0xff);
  assert.deepEqual(fromBase64Url(toBase64Url(bytes)), bytes);
});

const NOT_BASE64URL = ['AA==', 'A+B/', 'AAAAA', 'AA A', 'ą'];
for (const text of NOT_BASE64URL) {
  test(`base64url: ${JSON.stringify(text)} is none`, () => {
    assert.equal(fromBase64Url(text), null);
  });
}

test('a script packed and unpacked is the same bytes, and packs small', async () => {
  const script = `seed 5\n${'wait 10\npress left\nwait 30\nrelease left\n'.repeat(2000)}print Time\n`;
  const packed = await packRecording(script);
  assert.ok(packed.compressedBytes < script.length / 20, `${packed.compressedBytes} bytes`);
  assert.equal(packed.encoded.length, Math.ceil((packed.compressedBytes * 4) / 3));
  const unpacked = await unpackRecording(packed.encoded, MIB);
  assert.equal(new TextDecoder().decode(unpacked), script);
});

// Links from outside: cut, changed, not base64url, or unpacking past the bound.
const packedOnce = await packRecording(`seed 1\n${'wait 100\nprint Time Score Board\n'.repeat(300)}`);
const BAD_LINKS = [
  { what: 'empty', encoded: '', line: DAMAGED },
  { what: 'not base64url', encoded: 'abc$def', line: DAMAGED },
  { what: 'cut short', encoded: packedOnce.encoded.slice(0, packedOnce.encoded.length >> 1), line: DAMAGED },
  { what: 'cut by one character', encoded: packedOnce.encoded.slice(0, -1), line: DAMAGED },
  { what: 'not deflate at all', encoded: toBase64Url(new Uint8Array(64).fill(0xff)), line: DAMAGED },
  // 16 KiB that unpack to 16 MiB: refused once past the bound, not unpacked whole.
  { what: 'unpacking past the bound', encoded: toBase64Url(deflateRawSync(Buffer.alloc(16 * MIB, 0x23))), line: TOO_LARGE },
  { what: 'one byte past the bound', encoded: toBase64Url(deflateRawSync(Buffer.alloc(MIB + 1, 0x23))), line: TOO_LARGE },
];

for (const { what, encoded, line } of BAD_LINKS) {
  test(`a link ${what} is refused in one line`, async () => {
    await assert.rejects(unpackRecording(encoded, MIB), (error) => {
      assert.equal(typeof error, 'string');
      assert.match(error, line);
      return true;
    });
  });
}

test('a link exactly at the bound unpacks', async () => {
  const script = Buffer.alloc(MIB, 0x23);
  const unpacked = await unpackRecording(toBase64Url(deflateRawSync(script)), MIB);
  assert.equal(unpacked.length, MIB);
});

const LINKS = [
  { what: 'a plain page', page: 'https://quadrop.example/index.html', link: 'https://quadrop.example/index.html#r=AAEC' },
  { what: 'a seed kept', page: 'https://quadrop.example/?seed=5', link: 'https://quadrop.example/?seed=5#r=AAEC' },
  { what: '?replay= dropped', page: 'http://127.0.0.1:8000/index.html?replay=a.sim&seed=2', link: 'http://127.0.0.1:8000/index.html?seed=2#r=AAEC' },
  { what: 'an earlier fragment replaced', page: 'https://quadrop.example/#r=old', link: 'https://quadrop.example/#r=AAEC' },
];

for (const { what, page, link } of LINKS) {
  test(`linkTo: ${what}`, () => {
    assert.equal(linkTo(page, 'AAEC'), link);
    assert.equal(recordingOfFragment(new URL(link).hash), 'AAEC');
  });
}

const FRAGMENTS = [
  { hash: '', held: null },
  { hash: '#', held: null },
  { hash: '#x=AAEC', held: null },
  { hash: '#r=', held: '' },
  { hash: '#r=AA%20EC', held: 'AA%20EC' },
];

for (const { hash, held } of FRAGMENTS) {
  test(`recordingOfFragment(${JSON.stringify(hash)})`, () => {
    assert.equal(recordingOfFragment(hash), held);
  });
}
