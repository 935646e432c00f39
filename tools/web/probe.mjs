import { chromium } from 'playwright-core';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--enable-unsafe-swiftshader','--use-gl=angle','--use-angle=swiftshader','--disable-background-networking'] });
const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const page = await context.newPage();
page.on('console', m => { if (m.text().startsWith('T ')) console.log(m.text()); });
await page.goto('http://127.0.0.1:8093/?seed=7');
for (;;) { const r = await page.evaluate(() => window.kestrel && window.kestrel.running()); if (r) break; await page.waitForTimeout(20); }
await browser.close();
