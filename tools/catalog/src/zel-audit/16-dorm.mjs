export default {
  code: 'DORM',
  nameVi: 'Ký túc xá / căng tin',
  nameEn: 'Dormitory',
  groups: [
    {
      label: 'Nhà ở tập thể cho người lao động',
      items: [
        ['Ký túc xá bảo đảm diện tích ở, thông thoáng, đủ chiếu sáng và vệ sinh', 'Dormitories provide enough living space, ventilation, lighting and hygiene'],
        ['Ký túc xá có phương tiện PCCC, lối thoát nạn và nội quy an toàn', 'Dormitories have firefighting equipment, escape routes and safety rules'],
        ['Hệ thống điện trong ký túc xá an toàn; không câu móc điện, không đun nấu gây nguy cơ cháy', 'Dormitory wiring is safe, with no illegal tapping and no cooking that creates a fire risk'],
        ['Khu vệ sinh và nước sinh hoạt đủ dùng, tách biệt nam nữ', 'Toilets and washing water are sufficient and separate for men and women'],
      ],
    },
  ],
};
