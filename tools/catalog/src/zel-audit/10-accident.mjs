export default {
  code: 'ACCIDENT',
  nameVi: 'Tai nạn lao động',
  nameEn: 'Accidents',
  groups: [
    {
      label: 'Khai báo và điều tra',
      items: [
        ['Quy trình khai báo, điều tra tai nạn lao động và sự cố được ban hành và phổ biến', 'A procedure for reporting and investigating accidents and incidents is issued and communicated'],
        ['Mọi tai nạn lao động đều được khai báo, điều tra và lập biên bản đúng thời hạn', 'Every occupational accident is reported, investigated and recorded on time'],
        ['Sự cố suýt xảy ra (near-miss) được ghi nhận và phân tích nguyên nhân', 'Near misses are recorded and their causes analysed'],
      ],
    },
    {
      label: 'Khắc phục và thống kê',
      items: [
        ['Hành động khắc phục sau tai nạn, sự cố được thực hiện và kiểm tra hiệu quả', 'Corrective actions after accidents and incidents are carried out and checked for effectiveness'],
        ['Sổ thống kê tai nạn lao động được cập nhật và báo cáo định kỳ nộp đúng hạn', 'The accident register is up to date and periodic reports are submitted on time'],
        ['Người bị tai nạn lao động được sơ cứu, cấp cứu, thanh toán chi phí y tế và trợ cấp theo quy định', 'Injured workers receive first aid and emergency care, and their medical costs and allowances are paid as required'],
      ],
    },
  ],
};
